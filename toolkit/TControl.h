// The component tree: components and their owner, controls painted by their windowed parent, windowed controls as Qt widgets.
#pragma once

#include "toolkit/SystemColors.h"
#include "toolkit/TFont.h"

#include <QAccessible>
#include <QColor>
#include <QCursor>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class TWinControl;
class ControlSurface;

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject *Sender)>;

// Something with a name that its owner destroys.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent *Owner);
    ~TComponent() override;
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    QString Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    TComponent *Owner() const { return m_owner; }

    // Owned components in creation order.
    const std::vector<TComponent *> &Components() const { return m_components; }
    TComponent *FindComponent(const QString &name) const;

protected:
    // Destroys the owned components, newest first; owners call it while still whole.
    void destroyComponents();

private:
    QString m_name;
    TComponent *m_owner;
    std::vector<TComponent *> m_components;
};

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

    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The control's own font, or its parent's while it has none (ParentFont).
    TFont Font() const;
    void setFont(const TFont &font);
    bool ParentFont() const { return !m_ownFont; }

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

    QRect m_bounds;

private:
    TWinControl *m_parent = nullptr;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_ownFont = false;
    TFont m_font = defaultFont();
};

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

// A control with a Qt widget; it can hold other controls.
class TWinControl : public TControl {
public:
    TWinControl(TComponent *Owner, QWidget *widget);
    ~TWinControl() override;

    // The widget, made now if it was left until shown.
    QWidget *widget() const;
    // Makes the widgets of the windowed children left until shown, for a screen reader's tree.
    void makeChildWidgets() const;
    // Where child widgets and painted controls live (the widget itself, for all but the form).
    virtual QWidget *clientWidget() const { return m_widget; }

    // Painted children in the order they were given this parent: later ones paint over earlier ones.
    const std::vector<TGraphicControl *> &paintedControls() const { return m_painted; }
    // The topmost visible and enabled painted child there.
    TGraphicControl *paintedControlAt(const QPoint &clientPos) const;

    bool TabStop() const;
    void setTabStop(bool tabStop);
    void SetFocus();
    bool Focused() const;
    void setAccessibleName(const QString &name);
    // The painted child that a screen reader is told has the focus while this control holds the
    // keyboard focus, as a cursor that keys move over painted cells; each call tells it again.
    TGraphicControl *AccessibleFocus() const { return m_accessibleFocus; }
    void setAccessibleFocus(TGraphicControl *control);
    // The tooltip.
    QString Hint() const;
    void setHint(const QString &hint);

    void setParent(TWinControl *parent) override;

protected:
    // For a control whose widget costs enough to be made only when first shown or asked for.
    TWinControl(TComponent *Owner, std::function<QWidget *()> makeWidget);
    bool hasWidget() const { return m_widget; }

    void boundsChanged(const QRect &old) override;
    void visibilityChanged() override;
    void enabledChanged() override;
    void fontChanged() override;

private:
    friend class TGraphicControl;
    void insertPainted(TGraphicControl *control);
    void removePainted(TGraphicControl *control);
    void adoptWidget();
    void makeWidget();
    void applyFont();

    QPointer<QWidget> m_widget;
    std::function<QWidget *()> m_makeWidget; // until the widget is made
    std::vector<TGraphicControl *> m_painted;
    TGraphicControl *m_accessibleFocus = nullptr;
    std::vector<TWinControl *> m_unmade; // windowed children whose widgets are not made yet
    // Kept here while the widget is not made.
    bool m_tabStop = false;
    QString m_hint, m_accessibleName;
};

// The widget behind a form or group box: fills its colour, paints the painted children in order
// and delivers their clicks.
class ControlSurface : public QWidget {
public:
    ControlSurface(TWinControl *control, QColor color, QWidget *parent = nullptr);

    TWinControl *control() const { return m_control; }
    QColor color() const { return m_color; }
    void setColor(QColor color);
    void setFramed(bool framed) { m_framed = framed; }
    void updateMouseTracking();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    TWinControl *m_control;
    QColor m_color;
    bool m_framed = false;
    TGraphicControl *m_pressed = nullptr;
};
