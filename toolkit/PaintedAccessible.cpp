// The accessible objects of painted controls, and the events that tell of their names, their
// showing and their focus.
#include "toolkit/Accessibility.h"

#include "toolkit/AccessibleControls.h"
#include "toolkit/TGraphicControl.h"
#include "toolkit/TWinControl.h"

#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

// Gives painted controls accessible objects and sends events when their name, showing or focus
// changes. accessibleFor() makes an object on demand and keeps its id in the control; the object
// reads name, state and box afresh from the control and stores only a pointer to it and the
// showing last told. announceShowingChanges() compares that with isShowing() and calls
// announceFocus() when the focused control is affected. forgetAccessible() must run before the
// control is gone, or the stored pointer would dangle.
std::vector<TGraphicControl *> accessibleChildren(const TWinControl *control)
{
    std::vector<TGraphicControl *> children;
    // The order of paintedControls() is kept because SurfaceAccessible uses positions in this list
    // as child indexes. Hidden controls stay in it and are marked invisible by state().
    for (TGraphicControl *painted : control->paintedControls())
        if (painted->AccessibleRole() != QAccessible::NoRole)
            children.push_back(painted);
    return children;
}

namespace {

// True when opaque controls stacked above it hide every pixel of its box, as a grid of pictures
// hides what lies beneath it.
bool isCovered(const TGraphicControl *control)
{
    const QRect box = control->BoundsRect();
    // An empty box would give an empty region and count as covered at once, so it is answered
    // first.
    if (box.isEmpty())
        return false;
    const auto &painted = control->Parent()->paintedControls();
    // What is left of the box after each opaque control above is cut out. A 100 by 20 box under
    // two opaque 50 by 20 boxes side by side shrinks to its right half, then to nothing, and so is
    // covered.
    QRegion uncovered(box);
    // The list runs from bottom to top, so the search starts one past the control. The control
    // must be in its parent's list.
    for (auto above = std::find(painted.begin(), painted.end(), control) + 1;
         above != painted.end() && !uncovered.isEmpty(); ++above)
        if ((*above)->Visible() && (*above)->isOpaque())
            uncovered -= (*above)->BoundsRect();
    return uncovered.isEmpty();
}

} // namespace

bool isShowing(const TGraphicControl *control)
{
    // Needs a parent that already has its client widget. The coverage test walks the controls
    // above, so it runs last, only when the cheaper tests pass.
    return control->Visible() && control->Parent()->clientWidget()->isVisible() && !isCovered(control);
}

bool hasAccessibleFocus(const TGraphicControl *control)
{
    return control->Parent()->AccessibleFocus() == control && control->Parent()->clientWidget()->hasFocus() &&
           isShowing(control);
}

void sendAccessibleEvent(QAccessibleInterface *iface, QAccessible::Event type)
{
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

namespace {

// A painted text is read-only text: its name says what it shows, the text is what it shows.
class PaintedAccessible : public QAccessibleInterface, public QAccessibleActionInterface, public QAccessibleTextInterface {
public:
    // Starts from the present showing, so a new object reports nothing until that changes.
    explicit PaintedAccessible(TGraphicControl *control) : m_control(control), m_reportedShowing(isShowing(control)) {}

    // The other methods use the control and its parent unchecked, so they may be called only while
    // this holds. It turns false after forget().
    bool isValid() const override { return m_control && m_control->Parent(); }
    // With no QObject to offer, Qt cannot drop this object when its control dies;
    // forgetAccessible() does that instead.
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
        const QWidget *surface = m_control->Parent()->clientWidget();
        // ShownRect() is in the client area's unzoomed units, so it is scaled to widget pixels
        // before the corner is mapped to the screen.
        const QRect box = m_control->Parent()->zoomed(m_control->ShownRect());
        return QRect(surface->mapToGlobal(box.topLeft()), box.size());
    }
    QAccessible::Role role() const override { return m_control->AccessibleRole(); }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // A control that opaque ones cover counts as invisible too, even while its Visible() is
        // true.
        state.invisible = !isShowing(m_control);
        state.disabled = !m_control->Enabled();
        state.focusable = m_control->AccessibleFocusable();
        state.focused = hasAccessibleFocus(m_control);
        return state;
    }
    // The casts matter: each interface is a separate base with its own address, so returning plain
    // this as a void pointer would hand Qt the wrong one. The handler and role are looked at on
    // each call.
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
        // Checked at the moment of the press, since the control may have been hidden or disabled
        // after the action was offered. Other action names do nothing.
        if (name == pressAction() && m_control->Visible() && m_control->Enabled())
            m_control->Click();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: 2 to 5 of "Caption" takes three characters, "pti".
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
    void forget() { m_control = nullptr; }

private:
    // Not owned; null once forget() has run.
    TGraphicControl *m_control;
    bool m_reportedShowing;
};

} // namespace

QAccessibleInterface *accessibleFor(TGraphicControl *control)
{
    // An id of zero means that no object is registered yet. Once registered, the object belongs to
    // Qt's registry and is found by its id.
    if (!control->m_accessibleId) {
        auto *iface = new PaintedAccessible(control);
        control->m_accessibleId = QAccessible::registerAccessibleInterface(iface);
    }
    return QAccessible::accessibleInterface(control->m_accessibleId);
}

void announceNameChange(TGraphicControl *control)
{
    // The parent is tested before accessibleFor(), because making the object calls isShowing(),
    // which needs one. With no assistive technology active, no object is made here.
    if (QAccessible::isActive() && control->Parent() && control->AccessibleRole() != QAccessible::NoRole)
        sendAccessibleEvent(accessibleFor(control), QAccessible::NameChanged);
}

void announceShowingChanges(TWinControl *parent)
{
    // A parent whose widget is still to be made has told nobody of its controls yet.
    if (!QAccessible::isActive() || !parent || !parent->clientWidget())
        return;
    bool focusLeft = false;
    for (TGraphicControl *control : accessibleChildren(parent)) {
        // The cast holds because accessibleFor() registers only PaintedAccessible objects under a
        // control's id.
        auto *iface = static_cast<PaintedAccessible *>(accessibleFor(control));
        const bool showing = isShowing(control);
        if (iface->reportShowing(showing)) {
            sendAccessibleEvent(iface, showing ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            // Set on a change either way: when the focused control stops showing, the focus event
            // goes to the surface, and when it shows again, back to the control.
            focusLeft = focusLeft || control == parent->AccessibleFocus();
        }
    }
    // Sent once after the loop, so the focus event follows the show and hide events.
    if (focusLeft)
        announceFocus(parent);
}

void announceFocus(TWinControl *parent)
{
    QWidget *surface = parent->clientWidget();
    if (!QAccessible::isActive() || !surface || !surface->hasFocus())
        return;
    TGraphicControl *focused = parent->AccessibleFocus();
    // A focused control that is hidden or covered is passed over, and the surface itself is named
    // as the focus.
    sendAccessibleEvent(focused && isShowing(focused) ? accessibleFor(focused)
                                                      : QAccessible::queryAccessibleInterface(surface),
                        QAccessible::Focus);
}

void forgetAccessible(TGraphicControl *control)
{
    if (!control->m_accessibleId)
        return;
    // The pointer is cleared before the object is deleted, so a call arriving in between finds
    // isValid() false.
    if (auto *iface = static_cast<PaintedAccessible *>(QAccessible::accessibleInterface(control->m_accessibleId)))
        iface->forget();
    QAccessible::deleteAccessibleInterface(control->m_accessibleId);
    // Back to zero, so a second call returns early and accessibleFor() does not look up a deleted
    // object.
    control->m_accessibleId = 0;
}
