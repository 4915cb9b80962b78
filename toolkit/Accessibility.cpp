// Accessible objects for painted controls and for the surfaces that paint them.
#include "toolkit/Accessibility.h"

#include "toolkit/ControlSurface.h"
#include "toolkit/TGraphicControl.h"
#include "toolkit/TWinControl.h"

#include <QAccessibleWidget>
#include <QRegion>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

// Describes controls that are only painted, and so have no widget of their own, to screen readers.
// Qt asks surfaceFactory about a ControlSurface and gets a SurfaceAccessible, which lists the
// painted controls first and the child widgets after them. Each painted control gets its
// PaintedAccessible from accessibleFor on first demand; it stays registered under the control's
// m_accessibleId until forgetAccessible removes it. The announce functions push changes of name,
// showing and focus, and free messages. A control with the role NoRole is left out of the tree.
std::vector<TGraphicControl *> accessibleChildren(const TWinControl *control)
{
    std::vector<TGraphicControl *> children;
    for (TGraphicControl *painted : control->paintedControls())
        if (painted->AccessibleRole() != QAccessible::NoRole)
            children.push_back(painted);
    return children;
}

// True when opaque controls stacked above it hide every pixel of its box, as a grid of pictures
// hides what lies beneath it.
bool isCovered(const TGraphicControl *control)
{
    const QRect box = control->BoundsRect();
    // An empty box would leave an empty region and so count as covered; it is reported as not
    // covered instead.
    if (box.isEmpty())
        return false;
    const auto &painted = control->Parent()->paintedControls();
    // Starts with the whole box and takes away each visible opaque control higher in the list. A
    // box 100 wide under two opaque ones of 50 side by side ends empty, though neither hides it
    // alone. The control must be in its parent's list, as the walk begins one past it.
    QRegion uncovered(box);
    for (auto above = std::find(painted.begin(), painted.end(), control) + 1;
         above != painted.end() && !uncovered.isEmpty(); ++above)
        if ((*above)->Visible() && (*above)->isOpaque())
            uncovered -= (*above)->BoundsRect();
    return uncovered.isEmpty();
}

bool isShowing(const TGraphicControl *control)
{
    // Needs a parent whose client widget is already made. The cover test comes last, as it walks
    // the list and is wasted on a hidden control.
    return control->Visible() && control->Parent()->clientWidget()->isVisible() && !isCovered(control);
}

// The parent's choice of a focused control counts only while its surface holds the keyboard focus
// and the control shows; otherwise the focus belongs to the surface or to another widget.
bool hasAccessibleFocus(const TGraphicControl *control)
{
    return control->Parent()->AccessibleFocus() == control && control->Parent()->clientWidget()->hasFocus() &&
           isShowing(control);
}

void send(QAccessibleInterface *iface, QAccessible::Event type)
{
    // Built from the interface, since a painted control offers no QObject to name as the source.
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

AnnouncementHandler &announcementHandler()
{
    // A static inside the function is made on first use, so the handler can be set or asked at any
    // point of start-up.
    static AnnouncementHandler handler;
    return handler;
}

// A painted text is read-only text: its name says what it shows, the text is what it shows.
class PaintedAccessible : public QAccessibleInterface, public QAccessibleActionInterface, public QAccessibleTextInterface {
public:
    // Starts from the present state, so that a control met for the first time is not reported as a
    // change; only a later difference is.
    explicit PaintedAccessible(TGraphicControl *control) : m_control(control), m_reportedShowing(isShowing(control)) {}

    // False once forget() has run or while the control has no parent. Methods such as rect() and
    // state() use both without asking again, so this has to be asked first.
    bool isValid() const override { return m_control && m_control->Parent(); }
    // With no object to go by, the registered id is the way back to this interface.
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
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        // The box is scaled by the parent's zoom first and then moved to the screen; its size must
        // come from the zoomed box too, as mapToGlobal only moves a point.
        const QWidget *surface = m_control->Parent()->clientWidget();
        const QRect box = m_control->Parent()->zoomed(m_control->BoundsRect());
        return QRect(surface->mapToGlobal(box.topLeft()), box.size());
    }
    QAccessible::Role role() const override { return m_control->AccessibleRole(); }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // A control under opaque ones is told as invisible even though its own Visible() is true.
        state.invisible = !isShowing(m_control);
        state.disabled = !m_control->Enabled();
        state.focusable = m_control->AccessibleFocusable();
        state.focused = hasAccessibleFocus(m_control);
        return state;
    }
    // What is offered depends on the control: pressing needs a click handler, text needs the role
    // StaticText. The casts matter, because each base class lies at its own address inside the
    // object and the caller gets a bare void pointer.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && m_control->OnClick)
            return static_cast<QAccessibleActionInterface *>(this);
        if (type == QAccessible::TextInterface && m_control->AccessibleRole() == QAccessible::StaticText)
            return static_cast<QAccessibleTextInterface *>(this);
        return nullptr;
    }

    // A control with a click handler is pressed as a click would press it.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // Asked at the moment of the press, since the action is offered by the handler alone and
        // the control may be hidden or disabled by now. Other action names do nothing.
        if (name == pressAction() && m_control->Visible() && m_control->Enabled())
            m_control->Click();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is not included: 2 to 5 gives the three characters 2, 3 and 4.
        return m_control->AccessibleText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(m_control->AccessibleText().size()); }
    // Painted text keeps no character positions: each character is given the whole box.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
    // Painted text has neither selection nor caret, so the readers give zero and the setters do
    // nothing.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

    // Whether the control shows differs from what was last told: then it is told.
    bool reportShowing(bool showing) { return std::exchange(m_reportedShowing, showing) != showing; }
    // Called just before the interface is deleted; from here on isValid() is false.
    void forget() { m_control = nullptr; }

private:
    // Not owned: forgetAccessible clears it when the control is given up.
    TGraphicControl *m_control;
    bool m_reportedShowing;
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
        // childCount, child and indexOfChild each make the widgets first, so that their numbers
        // agree whichever is called first.
        m_control->makeChildWidgets(); // a screen reader sees the controls not shown yet as well
        return int(accessibleChildren(m_control).size()) + QAccessibleWidget::childCount();
    }
    QAccessibleInterface *child(int index) const override
    {
        m_control->makeChildWidgets();
        const auto painted = accessibleChildren(m_control);
        // Must come before the cast to size_t, which would turn -1 into a huge index.
        if (index < 0)
            return nullptr;
        if (size_t(index) < painted.size())
            return accessibleFor(painted[size_t(index)]);
        // Widgets are numbered after the painted controls: with three painted ones, index 3 is
        // widget 0.
        return QAccessibleWidget::child(index - int(painted.size()));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        m_control->makeChildWidgets();
        const auto painted = accessibleChildren(m_control);
        // Comparing pointers works because accessibleFor returns the same interface for a control
        // as long as it stays registered.
        for (size_t i = 0; i < painted.size(); ++i)
            if (accessibleFor(painted[i]) == child)
                return int(i);
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        // The reverse of the shift in child(): with three painted controls, widget 1 becomes 4. A
        // -1 has to pass unshifted, or an unknown child would get a valid index.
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
        // childAt may find a widget deep inside another, such as a button in a group box. The
        // climb stops at the direct child, which can then be asked for what lies inside it.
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

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Before Qt 6.8 there is no announcement event: a notification of the window that shows anew with
// each message, as screen readers speak a notification when it shows.
class Announcer : public TGraphicControl {
public:
    // One announcer serves a window: it is looked up by type among the painted controls and made
    // on the first message.
    static Announcer *of(TWinControl *window)
    {
        for (TGraphicControl *painted : window->paintedControls())
            if (auto *announcer = dynamic_cast<Announcer *>(painted))
                return announcer;
        return new Announcer(window);
    }
    void say(const QString &message)
    {
        // The message changes while the announcer is hidden, so that showing it again presents the
        // new text, even when two messages are the same.
        setVisible(false);
        m_message = message;
        announceNameChange(this);
        setVisible(true);
    }
    void Paint(QPainter &) override {}
    QString AccessibleText() const override { return m_message; }

private:
    explicit Announcer(TWinControl *window) : TGraphicControl(window)
    {
        // A role is needed: with NoRole, accessibleChildren would skip it and no event would be
        // sent. It starts hidden, so nothing is presented before the first message.
        setAccessibleRole(QAccessible::Notification);
        setEnabled(false);
        setVisible(false);
        // Joins the window's painted controls, where of() looks for it next time.
        setParent(window);
    }

    QString m_message;
};
#endif

QAccessibleInterface *surfaceFactory(const QString &, QObject *object)
{
    if (auto *surface = dynamic_cast<ControlSurface *>(object))
        return new SurfaceAccessible(surface, surface->control());
    // Null tells Qt that this factory does not know the object, so other widgets get their usual
    // interface.
    return nullptr;
}

} // namespace

void installControlAccessibility()
{
    // The initializer of a static runs once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(surfaceFactory);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface *accessibleFor(TGraphicControl *control)
{
    // An id of 0 means that no interface exists yet. Registering hands the interface to Qt, which
    // is why it is later deleted through its id and not directly.
    if (!control->m_accessibleId) {
        auto *iface = new PaintedAccessible(control);
        control->m_accessibleId = QAccessible::registerAccessibleInterface(iface);
    }
    return QAccessible::accessibleInterface(control->m_accessibleId);
}

void announceNameChange(TGraphicControl *control)
{
    // Asking isActive first also saves making an interface when nobody listens.
    if (QAccessible::isActive() && control->Parent() && control->AccessibleRole() != QAccessible::NoRole)
        send(accessibleFor(control), QAccessible::NameChanged);
}

void announceShowingChanges(TWinControl *parent)
{
    // A parent whose widget is still to be made has told nobody of its controls yet.
    if (!QAccessible::isActive() || !parent || !parent->clientWidget())
        return;
    // Kept until the loop is done, so that the focus event follows the show and hide events. It is
    // set when the focused control hides and also when it shows again.
    bool focusLeft = false;
    for (TGraphicControl *control : accessibleChildren(parent)) {
        // The cast holds because accessibleFor registers nothing but PaintedAccessible objects.
        auto *iface = static_cast<PaintedAccessible *>(accessibleFor(control));
        const bool showing = isShowing(control);
        // reportShowing stores the new state as it compares, so a second call in the same pass
        // would find no change.
        if (iface->reportShowing(showing)) {
            send(iface, showing ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            focusLeft = focusLeft || control == parent->AccessibleFocus();
        }
    }
    if (focusLeft)
        announceFocus(parent);
}

void announceFocus(TWinControl *parent)
{
    QWidget *surface = parent->clientWidget();
    if (!QAccessible::isActive() || !surface || !surface->hasFocus())
        return;
    TGraphicControl *focused = parent->AccessibleFocus();
    // When the chosen control is missing or not showing, the surface itself is named, so that the
    // reader is not left on something hidden.
    send(focused && isShowing(focused) ? accessibleFor(focused) : QAccessible::queryAccessibleInterface(surface),
         QAccessible::Focus);
}

void announce(TWinControl *window, const QString &message)
{
    // A handler takes the message in place of Qt, and does so even when no accessibility tool is
    // active.
    if (announcementHandler()) {
        announcementHandler()(window, message);
        return;
    }
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window->clientWidget(), message);
    QAccessible::updateAccessibility(&event);
#else
    Announcer::of(window)->say(message);
#endif
}

void setAnnouncementHandler(AnnouncementHandler handler)
{
    // An empty handler brings back the delivery through Qt, as announce() tests it before each
    // use.
    announcementHandler() = std::move(handler);
}

void forgetAccessible(TGraphicControl *control)
{
    // Nothing to do for a control that was never asked for, or was already forgotten.
    if (!control->m_accessibleId)
        return;
    if (auto *iface = static_cast<PaintedAccessible *>(QAccessible::accessibleInterface(control->m_accessibleId)))
        iface->forget();
    QAccessible::deleteAccessibleInterface(control->m_accessibleId);
    // Back to 0, so that a second call does nothing and accessibleFor would register a new
    // interface instead of looking up a deleted one.
    control->m_accessibleId = 0;
}
