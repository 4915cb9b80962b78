// Windowed controls: a Qt widget, made when first needed, with the painted controls it holds.
#include "toolkit/TWinControl.h"

#include "toolkit/Accessibility.h"
#include "toolkit/ControlSurface.h"
#include "toolkit/TGraphicControl.h"

#include <algorithm>

TWinControl::TWinControl(TComponent *Owner, QWidget *widget) : TControl(Owner), m_widget(widget)
{
    // Dereferences the widget at once, so a null one must not be passed here.
    adoptWidget();
}

// Makes nothing yet: the maker runs on the first call of widget(), or once the control is visible
// under a parent.
TWinControl::TWinControl(TComponent *Owner, std::function<QWidget *()> makeWidget)
    : TControl(Owner), m_makeWidget(std::move(makeWidget))
{
}

TWinControl::~TWinControl()
{
    destroyComponents();
    // Walks a copy, since removePainted erases from m_painted and would upset a loop over the
    // vector itself.
    for (TGraphicControl *control : std::vector(m_painted))
        control->setParent(nullptr);
    // A windowed child owned elsewhere may outlive this parent: it keeps no link to it, and its
    // widget goes with this one's.
    for (TWinControl *child : m_windowed)
        child->TControl::setParent(nullptr);
    // The parent walks both lists later, so a pointer left in either would dangle.
    if (Parent()) {
        std::erase(Parent()->m_unmade, this);
        std::erase(Parent()->m_windowed, this);
    }
    // Null if Qt has already deleted the widget along with its parent widget; the delete then does
    // nothing.
    delete m_widget.data();
}

void TWinControl::adoptWidget()
{
    // Closing only hides the widget; deleting it stays with the destructor.
    m_widget->setAttribute(Qt::WA_DeleteOnClose, false);
    applyDirection();
    // Pinned here rather than inherited from the parent, which the widget gets only later.
    m_widget->setPalette(systemPalette());
}

QWidget *TWinControl::widget() const
{
    // After the maker has run this can be null again, if Qt deleted the widget; it is not made a
    // second time.
    if (!m_widget && m_makeWidget)
        const_cast<TWinControl *>(this)->makeWidget();
    return m_widget;
}

void TWinControl::makeWidget()
{
    // The maker is emptied before it is called, so a call of widget() from inside it returns null
    // instead of starting a second widget.
    m_widget = std::exchange(m_makeWidget, nullptr)();
    adoptWidget();
    // What was set meanwhile, as the setters would have given it.
    m_widget->setFocusPolicy(m_tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    m_widget->setToolTip(m_hint);
    m_widget->setAccessibleName(m_accessibleName);
    m_widget->setEnabled(Enabled());
    if (!ParentFont())
        applyFont();
    if (Parent()) {
        std::erase(Parent()->m_unmade, this);
        // Qt hides a widget when its parent changes, so it is shown again below, after it has been
        // placed.
        m_widget->setParent(Parent()->clientWidget());
        placeWidget();
        m_widget->setVisible(Visible());
    }
}

void TWinControl::makeChildWidgets() const
{
    // A copy, because each widget made takes its control off m_unmade. Only direct children are
    // made, not theirs.
    for (TWinControl *child : std::vector(m_unmade))
        child->widget();
}

void TWinControl::setParent(TWinControl *parent)
{
    // Must come before TControl::setParent, while Parent() is still the old one.
    if (Parent())
        std::erase(Parent()->m_windowed, this);
    if (parent)
        parent->m_windowed.push_back(this);
    if (!m_widget && m_makeWidget) {
        if (Parent())
            std::erase(Parent()->m_unmade, this);
        TControl::setParent(parent);
        // makeWidget attaches, places and shows the widget by Parent(), which is already the new
        // one. A hidden control waits in m_unmade instead.
        if (parent && Visible())
            makeWidget();
        else if (parent)
            parent->m_unmade.push_back(this);
        return;
    }
    TControl::setParent(parent);
    if (!m_widget)
        return;
    m_widget->setParent(parent ? parent->clientWidget() : nullptr);
    applyDirection();
    placeWidget();
    // Without a parent the widget stays hidden, or it would appear as a window of its own.
    m_widget->setVisible(parent && Visible());
}

void TWinControl::placeWidget()
{
    if (Parent())
        m_widget->setGeometry(Parent()->zoomed(ShownRect()));
}

void TWinControl::applyDirection()
{
    // Set on each widget rather than inherited, so that a control of its own direction keeps it.
    m_widget->setLayoutDirection(UseRightToLeftAlignment() ? Qt::RightToLeft : Qt::LeftToRight);
}

QRect TWinControl::shownBox(const QRect &clientBox) const
{
    if (!UseRightToLeftAlignment())
        return clientBox;
    // In a client 200 wide, a box at 10 of width 50 is shown at 200 - 10 - 50 = 140, leaving the
    // same 10 to the right edge. Mirroring it again gives back 10.
    return {Width() - clientBox.x() - clientBox.width(), clientBox.y(), clientBox.width(), clientBox.height()};
}

void TWinControl::bidiModeChanged()
{
    if (m_widget)
        applyDirection();
    mirrorChildren();
}

void TWinControl::mirrorChildren()
{
    // Every windowed child moves, since its place depends on this control's direction; only those
    // that follow the parent's direction turn their own, and pass it on to their children.
    for (TWinControl *child : m_windowed) {
        if (child->m_widget)
            child->placeWidget();
        if (child->ParentBiDiMode())
            child->bidiModeChanged();
    }
    // Painted children have no widget to move: repainting the client shows them at their new
    // places.
    if (m_widget)
        clientWidget()->update();
}

void TWinControl::zoomChanged()
{
    // A widget not made yet needs nothing here, as makeWidget reads the zoom of the moment. The
    // children are still visited.
    if (m_widget) {
        placeWidget();
        if (!ParentFont())
            applyFont();
    }
    for (TWinControl *child : m_windowed)
        child->zoomChanged();
}

TGraphicControl *TWinControl::paintedControlAt(const QPoint &pixel) const
{
    // Painted boxes are kept unzoomed, so the pixel is converted first. The search then runs from
    // the last painted to the first.
    const QPoint clientPos = unzoomed(pixel);
    // A disabled control lets the mouse through to what lies beneath it.
    for (auto it = m_painted.rbegin(); it != m_painted.rend(); ++it)
        if ((*it)->Visible() && (*it)->Enabled() && (*it)->ShownRect().contains(clientPos))
            return *it;
    return nullptr;
}

bool TWinControl::TabStop() const
{
    if (!m_widget)
        return m_makeWidget && m_tabStop;
    // Once made, the widget's own policy decides: StrongFocus includes TabFocus, ClickFocus does
    // not.
    return m_widget->focusPolicy() & Qt::TabFocus;
}

void TWinControl::setTabStop(bool tabStop)
{
    m_tabStop = tabStop;
    // A control that is no tab stop still takes the focus when clicked.
    if (m_widget)
        m_widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TWinControl::SetFocus()
{
    // Makes the widget if need be, unlike Focused(), which just answers false without one.
    if (QWidget *focused = widget())
        focused->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const
{
    return m_widget && m_widget->hasFocus();
}

void TWinControl::setAccessibleFocus(TGraphicControl *control)
{
    m_accessibleFocus = control;
    announceFocus(this);
}

void TWinControl::setAccessibleName(const QString &name)
{
    m_accessibleName = name;
    if (m_widget)
        m_widget->setAccessibleName(name);
}

QString TWinControl::Hint() const
{
    return m_widget ? m_widget->toolTip() : m_hint;
}

void TWinControl::setHint(const QString &hint)
{
    m_hint = hint;
    if (m_widget)
        m_widget->setToolTip(hint);
}

void TWinControl::boundsChanged(const QRect &old)
{
    if (m_widget)
        placeWidget();
    // Mirrored children count from the right edge, which moved.
    if (UseRightToLeftAlignment() && old.width() != Width())
        mirrorChildren();
}

void TWinControl::visibilityChanged()
{
    // The first showing under a parent makes the widget, and makeWidget shows it itself.
    if (!m_widget && m_makeWidget && Parent() && Visible())
        makeWidget();
    else if (m_widget && Parent())
        m_widget->setVisible(Visible());
}

void TWinControl::enabledChanged()
{
    if (m_widget)
        m_widget->setEnabled(Enabled());
}

void TWinControl::fontChanged()
{
    if (m_widget)
        applyFont();
    for (TGraphicControl *control : m_painted)
        if (control->ParentFont())
            control->Invalidate();
}

void TWinControl::fontTextChanged()
{
    // The font is chosen with the text in hand, so a new text may need it set again.
    if (m_widget && !ParentFont())
        applyFont();
}

void TWinControl::applyFont()
{
    m_widget->setFont(Font().toQFont(fontText(), Zoom()));
    // Starts from the widget's present palette, so that other colours, such as a check box's white
    // background, are kept.
    QPalette palette = m_widget->palette();
    if (Font().Color.isValid())
        palette.setColor(QPalette::WindowText, Font().Color);
    m_widget->setPalette(palette);
}

void TWinControl::insertPainted(TGraphicControl *control)
{
    m_painted.push_back(control);
    // The cast gives null while there is no widget, or when it is not a ControlSurface; the child
    // is listed all the same.
    if (auto *surface = dynamic_cast<ControlSurface *>(clientWidget()))
        surface->updateMouseTracking();
}

void TWinControl::removePainted(TGraphicControl *control)
{
    std::erase(m_painted, control);
    // Keeps AccessibleFocus() from pointing at a control that is no longer a child here.
    if (m_accessibleFocus == control)
        m_accessibleFocus = nullptr;
}
