// The accessible objects of the surfaces that paint controls: forms and group boxes, with their
// painted controls as children before their child widgets.
#include "toolkit/Accessibility.h"

#include "toolkit/AccessibleControls.h"
#include "toolkit/ControlSurface.h"
#include "toolkit/TApplication.h"
#include "toolkit/TGraphicControl.h"
#include "toolkit/TWinControl.h"

#include <QAccessibleWidget>

namespace {

// A form or group box: the window or panel, with its painted controls before its child widgets.
class SurfaceAccessible : public QAccessibleWidget {
public:
    SurfaceAccessible(QWidget *widget, TWinControl *control)
        : QAccessibleWidget(widget, widget->isWindow() ? QAccessible::Window : QAccessible::Grouping), m_control(control)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->isWindow())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override
    {
        m_control->makeChildWidgets(); // a screen reader sees the controls not shown yet as well
        return int(accessibleChildren(m_control).size()) + QAccessibleWidget::childCount();
    }
    QAccessibleInterface *child(int index) const override
    {
        m_control->makeChildWidgets();
        const auto painted = accessibleChildren(m_control);
        if (index < 0)
            return nullptr;
        if (size_t(index) < painted.size())
            return accessibleFor(painted[size_t(index)]);
        return QAccessibleWidget::child(index - int(painted.size()));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        m_control->makeChildWidgets();
        const auto painted = accessibleChildren(m_control);
        for (size_t i = 0; i < painted.size(); ++i)
            if (accessibleFor(painted[i]) == child)
                return int(i);
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        return widgetIndex < 0 ? -1 : widgetIndex + int(painted.size());
    }
    QAccessibleInterface *focusChild() const override
    {
        TGraphicControl *focused = m_control->AccessibleFocus();
        return focused && hasAccessibleFocus(focused) ? accessibleFor(focused) : QAccessibleWidget::focusChild();
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        // Child widgets lie above every painted control: the one under the point, as our own child.
        QWidget *under = widget()->childAt(local);
        while (under && under->parentWidget() != widget())
            under = under->parentWidget();
        if (under)
            return QAccessible::queryAccessibleInterface(under);
        if (TGraphicControl *painted = m_control->paintedControlAt(local))
            if (painted->AccessibleRole() != QAccessible::NoRole)
                return accessibleFor(painted);
        return nullptr;
    }

private:
    TWinControl *m_control;
};

QAccessibleInterface *surfaceFactory(const QString &, QObject *object)
{
    if (auto *surface = dynamic_cast<ControlSurface *>(object))
        return new SurfaceAccessible(surface, surface->control());
    return nullptr;
}

} // namespace

// A screen reader that comes may ask for the names of keys, from Qt's catalogue.
class ScreenReaderComing : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            TApplication::prepareQtTexts();
    }
};

void installControlAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(surfaceFactory);
        static ScreenReaderComing observer;
        QAccessible::installActivationObserver(&observer);
        if (QAccessible::isActive())
            TApplication::prepareQtTexts();
        return true;
    }();
    (void)installed;
}

