// A painted bevel line; the layout uses only the raised line along the bottom of the box.
#pragma once

#include "toolkit/TGraphicControl.h"

enum TBevelShape { bsTopLine, bsBottomLine };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent *Owner) : TGraphicControl(Owner) {}

    TBevelShape Shape() const { return m_shape; }
    void setShape(TBevelShape shape);
    TBevelStyle Style() const { return m_style; }
    void setStyle(TBevelStyle style);

    void Paint(QPainter &painter) override;

private:
    TBevelShape m_shape = bsBottomLine;
    TBevelStyle m_style = bsLowered;
};
