// Controls: a box in a windowed parent, shown or hidden, enabled or not, with a font and a click.
#pragma once

#include "toolkit/SystemColors.h"
#include "toolkit/TComponent.h"
#include "toolkit/TFont.h"

#include <QRect>

class TWinControl;

// The reading direction of a control: right to left in Arabic, Hebrew or Persian.
enum TBiDiMode { bdLeftToRight, bdRightToLeft };

class TControl : public TComponent {
public:
    explicit TControl(TComponent *Owner) : TComponent(Owner) {}
    ~TControl() override;

    TWinControl *Parent() const { return m_parent; }
    virtual void setParent(TWinControl *parent);

    int Left() const { return m_bounds.x(); }
    int Top() const { return m_bounds.y(); }
    int Width() const { return BoundsRect().width(); }
    int Height() const { return BoundsRect().height(); }
    void setLeft(int left) { setBounds(left, Top(), Width(), Height()); }
    void setTop(int top) { setBounds(Left(), top, Width(), Height()); }
    void setWidth(int width) { setBounds(Left(), Top(), width, Height()); }
    void setHeight(int height) { setBounds(Left(), Top(), Width(), height); }
    void setBounds(int left, int top, int width, int height);
    QRect BoundsRect() const
    {
        resolveBounds();
        return m_bounds;
    }
    // The box, or while its size is still to be measured, all that it may cover in its parent.
    QRect CoveredRect() const { return m_bounds; }
    // The box where the parent shows it: BoundsRect, mirrored in a right-to-left parent.
    QRect ShownRect() const { return shownInParent(BoundsRect()); }

    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The control's own font, or its parent's while it has none (ParentFont).
    TFont Font() const;
    void setFont(const TFont &font);
    bool ParentFont() const { return !m_ownFont; }

    // The control's own reading direction, or its parent's while it has none (ParentBiDiMode). A
    // right-to-left control mirrors what it holds as the desktop does in those languages: the
    // description keeps its left-to-right numbers, and a child's Left counts from this control's
    // right edge to the child's right edge. Its text reads from the right, and taLeftJustify
    // aligns to that reading start. Pictures keep their pixels.
    TBiDiMode BiDiMode() const;
    void setBiDiMode(TBiDiMode mode);
    bool ParentBiDiMode() const { return !m_ownBiDiMode; }
    bool UseRightToLeftAlignment() const { return BiDiMode() == bdRightToLeft; }

    // The window's zoom, which scales every box, font and picture in it alike: 1 unless the window
    // would not fit its screen (TForm::setFitToScreen).
    virtual qreal Zoom() const;
    // A box of this control's client area as its widget shows it, in the widget's pixels at the
    // zoom, and the client point that a pixel of the widget shows.
    QRect zoomed(const QRect &box) const;
    QPoint unzoomed(const QPoint &pixel) const;

    TNotifyEvent OnClick;
    // Runs OnClick as an event handler: an escaping error goes to the application's error box.
    virtual void Click();

protected:
    // Sets a size left to be measured until it is asked for.
    virtual void resolveBounds() const {}
    virtual void boundsChanged(const QRect &old) { (void)old; }
    virtual void visibilityChanged() {}
    virtual void enabledChanged() {}
    virtual void fontChanged() {}
    // The reading direction changed, the control's own or its parent's.
    virtual void bidiModeChanged() {}
    // A box of the parent's client area where the parent shows it.
    QRect shownInParent(const QRect &box) const;

    QRect m_bounds;

private:
    TWinControl *m_parent = nullptr;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_ownFont = false;
    bool m_ownBiDiMode = false;
    TBiDiMode m_biDiMode = bdLeftToRight;
    TFont m_font = defaultFont();
};
