// Labels draw their caption as plain text: no markup and no accelerator characters.
#include "toolkit/TLabel.h"

#include "toolkit/Accessibility.h"

#include <QFontMetrics>
#include <QPainter>

void TLabel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    Invalidate();
    adjustBounds();
    announceTextChange(this);
}

void TLabel::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    adjustBounds();
}

void TLabel::setAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    Invalidate();
}

void TLabel::fontChanged()
{
    TGraphicControl::fontChanged();
    adjustBounds();
}

void TLabel::setParent(TWinControl *parent)
{
    TGraphicControl::setParent(parent);
    if (ParentFont())
        adjustBounds();
}

void TLabel::adjustBounds()
{
    if (!m_autoSize)
        return;
    const TFont font = Font();
    const int width = QFontMetrics(font.toQFont()).horizontalAdvance(m_caption);
    setBounds(Left(), Top(), width, font.lineHeight());
}

void TLabel::Paint(QPainter &painter)
{
    if (m_caption.isEmpty())
        return;
    const TFont font = Font();
    const QFont qfont = font.toQFont();
    int x = 0;
    if (m_alignment != taLeftJustify) {
        const int textWidth = QFontMetrics(qfont).horizontalAdvance(m_caption);
        x = m_alignment == taRightJustify ? Width() - textWidth : (Width() - textWidth) / 2;
    }
    painter.setFont(qfont);
    painter.setPen(font.Color.isValid() ? font.Color : clWindowText());
    painter.drawText(QPoint(x, font.baseline()), m_caption);
}
