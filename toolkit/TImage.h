// A painted control that shows its picture unscaled from its top-left corner.
#pragma once

#include "toolkit/TBitmap.h"
#include "toolkit/TGraphicControl.h"

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent *Owner);

    TPicture *Picture() { return &m_picture; }
    void Paint(QPainter &painter) override;
    bool isOpaque() const override;

private:
    TPicture m_picture;
};
