// Bevel lines in the highlight and shadow colours of the controls' scheme.
#include "toolkit/TBevel.h"

#include "toolkit/SystemColors.h"

#include <QPainter>
#include <QPalette>

void TBevel::setStyle(TBevelStyle style)
{
    m_style = style;
    Invalidate();
}

void TBevel::Paint(QPainter &painter)
{
    const QPalette &palette = systemPalette();
    QColor upper = palette.color(QPalette::Light);
    QColor lower = palette.color(QPalette::Dark);
    if (m_style == bsLowered)
        std::swap(upper, lower);
    const int w = Width(), h = Height();
    const int row = h - 2;
    painter.fillRect(0, row, w, 1, upper);
    painter.fillRect(0, row + 1, w, 1, lower);
}
