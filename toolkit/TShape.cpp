// The outline is drawn inside the box, so the control covers nothing beyond its bounds.
#include "toolkit/TShape.h"

#include <QPainter>
#include <algorithm>

void TShape::setPen(QColor color, int width)
{
    m_penColor = color;
    m_penWidth = std::max(1, width);
    Invalidate();
}

void TShape::Paint(QPainter &painter)
{
    const int w = Width(), h = Height(), pen = std::min({m_penWidth, w / 2, h / 2});
    painter.fillRect(0, 0, w, pen, m_penColor);
    painter.fillRect(0, h - pen, w, pen, m_penColor);
    painter.fillRect(0, pen, pen, h - 2 * pen, m_penColor);
    painter.fillRect(w - pen, pen, pen, h - 2 * pen, m_penColor);
}
