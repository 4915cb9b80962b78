// Windowed controls: a Qt widget, made when first needed, that holds child widgets and painted controls.
#pragma once

#include "toolkit/TGraphicControl.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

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

    // A box of the client area where the client widget shows it, before the zoom: mirrored within
    // the client's width while this control reads right to left.
    QRect shownBox(const QRect &clientBox) const;

    // Painted children in the order they were given this parent: later ones paint over earlier ones.
    const std::vector<TGraphicControl *> &paintedControls() const { return m_painted; }
    // The topmost visible and enabled painted child at a pixel of the client widget.
    TGraphicControl *paintedControlAt(const QPoint &pixel) const;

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
    // Places the widget and sizes its font anew at the window's zoom, and those of the windowed
    // children.
    virtual void zoomChanged();

    // For a control whose widget costs enough to be made only when first shown or asked for.
    TWinControl(TComponent *Owner, std::function<QWidget *()> makeWidget);
    bool hasWidget() const { return m_widget; }

    void boundsChanged(const QRect &old) override;
    void bidiModeChanged() override;
    // Places the windowed children anew and repaints the painted ones, for a new width or
    // reading direction of this control.
    void mirrorChildren();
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
    void placeWidget();
    void applyDirection();

    QPointer<QWidget> m_widget;
    std::function<QWidget *()> m_makeWidget; // until the widget is made
    std::vector<TGraphicControl *> m_painted;
    TGraphicControl *m_accessibleFocus = nullptr;
    std::vector<TWinControl *> m_unmade;   // windowed children whose widgets are not made yet
    std::vector<TWinControl *> m_windowed; // all windowed children, for a new zoom
    // Kept here while the widget is not made.
    bool m_tabStop = false;
    QString m_hint, m_accessibleName;
};
