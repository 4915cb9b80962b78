// A painted caption: plain text in its font, no background, its box following the text when AutoSize.
#pragma once

#include "toolkit/TGraphicControl.h"

// Where a caption lies in its box: taLeftJustify at the reading's start, the right end in a
// right-to-left label (see TControl::BiDiMode).
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent *Owner) : TGraphicControl(Owner) {}

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);

    void Paint(QPainter &painter) override;
    void setParent(TWinControl *parent) override;
    QString AccessibleText() const override { return m_caption; }

protected:
    void resolveBounds() const override;
    void fontChanged() override;
    QAccessible::Role defaultAccessibleRole() const override { return QAccessible::StaticText; }

private:
    void adjustBounds();
    QSize measuredSize();

    QString m_caption;
    bool m_autoSize = true;
    bool m_sizePending = false;
    TFont m_measuredFont{QString(), 0, 0, QColor()}; // the font last measured, whose engine is made
    TAlignment m_alignment = taLeftJustify;
};
