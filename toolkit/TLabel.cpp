// Labels draw their caption as plain text: no markup and no accelerator characters.
#include "toolkit/TLabel.h"

#include "toolkit/Accessibility.h"
#include "toolkit/TWinControl.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

bool hasRightToLeftLetters(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        const QChar::Direction direction = QChar::direction(c);
        if (direction == QChar::DirR || direction == QChar::DirAL)
            return true;
    }
    return false;
}

} // namespace

void TLabel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    Invalidate();
    adjustBounds();
    // A label with a name of its own keeps it; the new text is read from it when asked for.
    if (AccessibleName() == m_caption)
        announceNameChange(this);
}

void TLabel::setAutoSize(bool autoSize)
{
    if (!autoSize)
        resolveBounds(); // a fixed box keeps the size measured last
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
    // The new parent repaints all that the label may cover.
    if (ParentFont() || m_sizePending)
        adjustBounds();
}

void TLabel::adjustBounds()
{
    if (!m_autoSize)
        return;
    if (m_measuredFont == Font()) { // its engine is made: measuring costs little
        m_sizePending = false;
        const QSize size = measuredSize();
        setBounds(Left(), Top(), size.width(), size.height());
        return;
    }
    // Measuring text in a new face or size makes a font engine, which costs more than the rest of a
    // label: it waits until the size is asked for or the label is painted, so that labels under
    // others or hidden make none. Meanwhile the box is all the text may cover, as far as the
    // parent's far edges, and the parent repaints all of that.
    m_sizePending = true;
    const TFont font = Font();
    const int width = font.widthBound(m_caption), height = font.lineHeightBound();
    const int parentWidth = Parent() ? Parent()->Width() : 0, parentHeight = Parent() ? Parent()->Height() : 0;
    setBounds(Left(), Top(), width < 0 ? parentWidth - Left() : std::min(width, parentWidth - Left()),
              height < 0 ? parentHeight - Top() : std::min(height, parentHeight - Top()));
}

void TLabel::resolveBounds() const
{
    if (!m_sizePending)
        return;
    auto *self = const_cast<TLabel *>(this);
    self->m_sizePending = false;
    // Within the box the parent repaints already: nothing more to repaint.
    self->m_bounds.setSize(self->measuredSize());
}

QSize TLabel::measuredSize()
{
    const TFont font = Font();
    if (m_caption.isEmpty())
        return {0, font.lineHeight()};
    m_measuredFont = font;
    return {QFontMetrics(font.toQFont(m_caption)).horizontalAdvance(m_caption), font.lineHeight()};
}

void TLabel::Paint(QPainter &painter)
{
    if (m_caption.isEmpty())
        return;
    const TFont font = Font();
    const QFont qfont = font.toQFont(m_caption);
    // Right to left, the alignment is the reading's: taLeftJustify is the right end. A sentence
    // with letters written from the right runs from there, names in Latin letters in it reading as
    // they do (Qt's bidi); a text with none, a name or a web address, reads left to right.
    const bool rightToLeft = UseRightToLeftAlignment();
    TAlignment shown = m_alignment;
    if (rightToLeft && m_alignment != taCenter)
        shown = m_alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    int x = 0;
    if (shown != taLeftJustify) {
        const int textWidth = QFontMetrics(qfont).horizontalAdvance(m_caption);
        x = shown == taRightJustify ? Width() - textWidth : (Width() - textWidth) / 2;
    }
    painter.setLayoutDirection(rightToLeft && hasRightToLeftLetters(m_caption) ? Qt::RightToLeft : Qt::LeftToRight);
    painter.setFont(qfont);
    painter.setPen(font.Color.isValid() ? font.Color : clWindowText());
    painter.drawText(QPoint(x, font.baseline()), m_caption);
}
