// Painted controls: drawn by their windowed parent in its painting order, which also routes their clicks.
#pragma once

#include "toolkit/TControl.h"

#include <QAccessible>
#include <QCursor>
#include <optional>

class QPainter;

// A control without a window of its own: its parent paints it and routes clicks to it.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent *Owner) : TControl(Owner) {}
    ~TGraphicControl() override;

    void setParent(TWinControl *parent) override;
    // Paints with the painter's origin at the control's top-left corner, clipped to its box.
    virtual void Paint(QPainter &painter) = 0;
    // True when Paint covers every pixel of the box, so nothing beneath needs painting.
    virtual bool isOpaque() const { return false; }

    Qt::CursorShape Cursor() const { return m_cursor; }
    void setCursor(Qt::CursorShape cursor);

    // Asks the parent to repaint this control's box.
    void Invalidate();
    void Invalidate(const QRect &area);

    // What a screen reader is told: a control of no role is not shown to it. The name is the
    // control's own text unless one is given.
    QAccessible::Role AccessibleRole() const { return m_accessibleRole ? *m_accessibleRole : defaultAccessibleRole(); }
    void setAccessibleRole(QAccessible::Role role) { m_accessibleRole = role; }
    QString AccessibleName() const { return m_accessibleName.isEmpty() ? AccessibleText() : m_accessibleName; }
    void setAccessibleName(const QString &name);
    virtual QString AccessibleText() const { return {}; }
    // A control that the keyboard reaches through its parent (see TWinControl::setAccessibleFocus).
    bool AccessibleFocusable() const { return m_accessibleFocusable; }
    void setAccessibleFocusable(bool focusable) { m_accessibleFocusable = focusable; }

protected:
    void boundsChanged(const QRect &old) override;
    void visibilityChanged() override;
    void fontChanged() override { Invalidate(); }
    virtual QAccessible::Role defaultAccessibleRole() const { return QAccessible::NoRole; }

private:
    friend QAccessibleInterface *accessibleFor(TGraphicControl *control);
    friend void forgetAccessible(TGraphicControl *control);
    void repaintParent(const QRect &parentArea);

    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    std::optional<QAccessible::Role> m_accessibleRole;
    QString m_accessibleName;
    QAccessible::Id m_accessibleId = 0;
    bool m_accessibleFocusable = false;
};
