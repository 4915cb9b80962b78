// The component tree: painted controls drawn by their windowed parent, windowed controls as Qt widgets.
#pragma once

#include "toolkit/SystemColors.h"
#include "toolkit/TFont.h"

#include <QColor>
#include <QCursor>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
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
    int Width() const { return m_bounds.width(); }
    int Height() const { return m_bounds.height(); }
    void setLeft(int left) { setBounds(left, Top(), Width(), Height()); }
    void setTop(int top) { setBounds(Left(), top, Width(), Height()); }
    void setWidth(int width) { setBounds(Left(), Top(), width, Height()); }
    void setHeight(int height) { setBounds(Left(), Top(), Width(), height); }
    void setBounds(int left, int top, int width, int height);
    QRect BoundsRect() const { return m_bounds; }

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
    TFont m_font{QStringLiteral("MS Sans Serif"), 11, 0, QColor()};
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

protected:
    void boundsChanged(const QRect &old) override;
    void visibilityChanged() override;
    void fontChanged() override { Invalidate(); }

private:
    void repaintParent(const QRect &parentArea);

    Qt::CursorShape m_cursor = Qt::ArrowCursor;
};

// A control with a Qt widget; it can hold other controls.
class TWinControl : public TControl {
public:
    TWinControl(TComponent *Owner, QWidget *widget);
    ~TWinControl() override;

    QWidget *widget() const { return m_widget; }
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
    // The tooltip.
    QString Hint() const;
    void setHint(const QString &hint);

    void setParent(TWinControl *parent) override;

protected:
    void boundsChanged(const QRect &old) override;
    void visibilityChanged() override;
    void enabledChanged() override;
    void fontChanged() override;

private:
    friend class TGraphicControl;
    void insertPainted(TGraphicControl *control);
    void removePainted(TGraphicControl *control);

    QPointer<QWidget> m_widget;
    std::vector<TGraphicControl *> m_painted;
};

// The widget behind a form or group box: fills its colour, paints the painted children in order
// and delivers their clicks.
class ControlSurface : public QWidget {
public:
    ControlSurface(TWinControl *control, QColor color, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(QColor color);
    void setFramed(bool framed) { m_framed = framed; }
    void updateMouseTracking();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    TWinControl *m_control;
    QColor m_color;
    bool m_framed = false;
    TGraphicControl *m_pressed = nullptr;
};
