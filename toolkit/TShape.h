// A painted rectangle outline; its inside stays clear, so what lies beneath shows through.
#pragma once

#include "toolkit/TGraphicControl.h"

class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent *Owner) : TGraphicControl(Owner) {}

    void setPen(QColor color, int width);

    void Paint(QPainter &painter) override;

private:
    QColor m_penColor = Qt::black;
    int m_penWidth = 1;
};
