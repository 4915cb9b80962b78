// Accessible objects for painted controls and for the surfaces that paint them.
#include "toolkit/Accessibility.h"

#include "toolkit/TControl.h"

#include <QAccessibleWidget>
#include <QRegularExpression>
#include <QWindow>

namespace {

std::vector<TGraphicControl *> accessibleChildren(const TWinControl *control)
{
    std::vector<TGraphicControl *> children;
    for (TGraphicControl *painted : control->paintedControls())
        if (painted->AccessibleRole() != QAccessible::NoRole)
            children.push_back(painted);
    return children;
}

// A text given a name of its own shows a number of that name: "1050", or "Your score: 15750".
// Whether it has a value stays the same while its text changes, as screen readers ask once.
bool hasValue(const TGraphicControl *control)
{
    return control->AccessibleRole() == QAccessible::StaticText && control->AccessibleName() != control->AccessibleText();
}

double valueOf(const TGraphicControl *control)
{
    static const QRegularExpression number(QStringLiteral("(\\d+)\\D*$"));
    const QRegularExpressionMatch match = number.match(control->AccessibleText());
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

class PaintedAccessible : public QAccessibleInterface, public QAccessibleActionInterface, public QAccessibleValueInterface {
public:
    explicit PaintedAccessible(TGraphicControl *control) : m_control(control) {}

    bool isValid() const override { return m_control && m_control->Parent(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        QWidget *surface = m_control->Parent()->clientWidget();
        return surface->window()->windowHandle();
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_control->Parent()->clientWidget());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return m_control->AccessibleName();
        case QAccessible::Value: return m_control->AccessibleText();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        const QWidget *surface = m_control->Parent()->clientWidget();
        return QRect(surface->mapToGlobal(m_control->BoundsRect().topLeft()), m_control->BoundsRect().size());
    }
    QAccessible::Role role() const override { return m_control->AccessibleRole(); }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_control->Visible() || !m_control->Parent()->clientWidget()->isVisible();
        state.disabled = !m_control->Enabled();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && m_control->OnClick)
            return static_cast<QAccessibleActionInterface *>(this);
        if (type == QAccessible::ValueInterface && hasValue(m_control))
            return static_cast<QAccessibleValueInterface *>(this);
        return nullptr;
    }

    // A control with a click handler is pressed as a click would press it.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && m_control->Visible() && m_control->Enabled())
            m_control->Click();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // The number the control shows, read only.
    QVariant currentValue() const override { return valueOf(m_control); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 65535; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    void forget() { m_control = nullptr; }

private:
    TGraphicControl *m_control;
};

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

void installControlAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(surfaceFactory);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface *accessibleFor(TGraphicControl *control)
{
    if (!control->m_accessibleId) {
        auto *iface = new PaintedAccessible(control);
        control->m_accessibleId = QAccessible::registerAccessibleInterface(iface);
    }
    return QAccessible::accessibleInterface(control->m_accessibleId);
}

void announceTextChange(TGraphicControl *control)
{
    if (!QAccessible::isActive() || !control->Parent() || control->AccessibleRole() == QAccessible::NoRole)
        return;
    QAccessibleInterface *iface = accessibleFor(control);
    if (hasValue(control)) {
        QAccessibleValueChangeEvent event(iface, valueOf(control));
        QAccessible::updateAccessibility(&event);
    }
    QAccessibleEvent event(iface, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void announceVisibilityChange(TGraphicControl *control)
{
    if (!QAccessible::isActive() || !control->Parent() || control->AccessibleRole() == QAccessible::NoRole)
        return;
    QAccessibleEvent event(accessibleFor(control), control->Visible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
}

void forgetAccessible(TGraphicControl *control)
{
    if (!control->m_accessibleId)
        return;
    if (auto *iface = static_cast<PaintedAccessible *>(QAccessible::accessibleInterface(control->m_accessibleId)))
        iface->forget();
    QAccessible::deleteAccessibleInterface(control->m_accessibleId);
    control->m_accessibleId = 0;
}
