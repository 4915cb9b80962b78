// A painted bevel line along the bottom of the box; the layout uses only the raised one.
#pragma once

#include "toolkit/TGraphicControl.h"

enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
    // The style of a bevel that its description leaves unsaid.
    static constexpr TBevelStyle kDefaultStyle = bsRaised;

    explicit TBevel(TComponent *Owner) : TGraphicControl(Owner) {}

    TBevelStyle Style() const { return m_style; }
    void setStyle(TBevelStyle style);

    void Paint(QPainter &painter) override;

private:
    TBevelStyle m_style = kDefaultStyle;
};
