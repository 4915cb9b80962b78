// The component tree: ownership, bounds, visibility, painting order and click routing.
#include "toolkit/TControl.h"

#include "toolkit/Accessibility.h"
#include "toolkit/TApplication.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

TComponent::TComponent(TComponent *Owner) : m_owner(Owner)
{
    if (m_owner)
        m_owner->m_components.push_back(this);
}

TComponent::~TComponent()
{
    destroyComponents();
    if (m_owner)
        std::erase(m_owner->m_components, this);
}

void TComponent::destroyComponents()
{
    while (!m_components.empty())
        delete m_components.back(); // its destructor takes it off the list
}

TComponent *TComponent::FindComponent(const QString &name) const
{
    for (TComponent *component : m_components)
        if (component->Name().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}

TControl::~TControl() = default;

TGraphicControl::~TGraphicControl()
{
    forgetAccessible(this);
    setParent(nullptr);
}

void TGraphicControl::setAccessibleName(const QString &name)
{
    m_accessibleName = name;
    announceNameChange(this);
}

void TControl::setParent(TWinControl *parent)
{
    m_parent = parent;
}

void TControl::setBounds(int left, int top, int width, int height)
{
    const QRect old = m_bounds;
    m_bounds = QRect(left, top, std::max(0, width), std::max(0, height));
    if (m_bounds != old)
        boundsChanged(old);
}

void TControl::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    visibilityChanged();
}

void TControl::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    enabledChanged();
}

TFont TControl::Font() const
{
    if (!m_ownFont && m_parent)
        return m_parent->Font();
    return m_font;
}

void TControl::setFont(const TFont &font)
{
    m_font = font;
    m_ownFont = true;
    fontChanged();
}

void TControl::Click()
{
    if (OnClick)
        TApplication::handleEvent([this] { OnClick(this); });
}

void TGraphicControl::setParent(TWinControl *parent)
{
    if (parent == Parent())
        return;
    Invalidate();
    if (Parent())
        Parent()->removePainted(this);
    TControl::setParent(parent);
    if (parent)
        parent->insertPainted(this);
    Invalidate();
}

void TGraphicControl::setCursor(Qt::CursorShape cursor)
{
    m_cursor = cursor;
    if (Parent())
        if (auto *surface = dynamic_cast<ControlSurface *>(Parent()->clientWidget()))
            surface->updateMouseTracking();
}

void TGraphicControl::Invalidate()
{
    Invalidate(QRect(QPoint(0, 0), m_bounds.size()));
}

void TGraphicControl::Invalidate(const QRect &area)
{
    if (Visible())
        repaintParent(area.translated(m_bounds.topLeft()) & m_bounds);
}

void TGraphicControl::repaintParent(const QRect &parentArea)
{
    if (Parent())
        if (QWidget *surface = Parent()->clientWidget())
            surface->update(parentArea);
}

void TGraphicControl::visibilityChanged()
{
    // Shown or hidden, what lies in the box changes.
    repaintParent(m_bounds);
    announceShowingChanges(Parent());
}

void TGraphicControl::boundsChanged(const QRect &old)
{
    if (Visible())
        repaintParent(old | m_bounds);
}

TWinControl::TWinControl(TComponent *Owner, QWidget *widget) : TControl(Owner), m_widget(widget)
{
    adoptWidget();
}

TWinControl::TWinControl(TComponent *Owner, std::function<QWidget *()> makeWidget)
    : TControl(Owner), m_makeWidget(std::move(makeWidget))
{
}

TWinControl::~TWinControl()
{
    destroyComponents();
    for (TGraphicControl *control : std::vector(m_painted))
        control->setParent(nullptr);
    if (Parent())
        std::erase(Parent()->m_unmade, this);
    delete m_widget.data();
}

void TWinControl::adoptWidget()
{
    m_widget->setAttribute(Qt::WA_DeleteOnClose, false);
    // Pinned here rather than inherited from the parent, which the widget gets only later.
    m_widget->setPalette(systemPalette());
}

QWidget *TWinControl::widget() const
{
    if (!m_widget && m_makeWidget)
        const_cast<TWinControl *>(this)->makeWidget();
    return m_widget;
}

void TWinControl::makeWidget()
{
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
        m_widget->setParent(Parent()->clientWidget());
        m_widget->setGeometry(m_bounds);
        m_widget->setVisible(Visible());
    }
}

void TWinControl::makeChildWidgets() const
{
    for (TWinControl *child : std::vector(m_unmade))
        child->widget();
}

void TWinControl::setParent(TWinControl *parent)
{
    if (!m_widget && m_makeWidget) {
        if (Parent())
            std::erase(Parent()->m_unmade, this);
        TControl::setParent(parent);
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
    m_widget->setGeometry(m_bounds);
    m_widget->setVisible(parent && Visible());
}

TGraphicControl *TWinControl::paintedControlAt(const QPoint &clientPos) const
{
    // A disabled control lets the mouse through to what lies beneath it.
    for (auto it = m_painted.rbegin(); it != m_painted.rend(); ++it)
        if ((*it)->Visible() && (*it)->Enabled() && (*it)->BoundsRect().contains(clientPos))
            return *it;
    return nullptr;
}

bool TWinControl::TabStop() const
{
    if (!m_widget)
        return m_makeWidget && m_tabStop;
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

void TWinControl::boundsChanged(const QRect &)
{
    if (m_widget && Parent())
        m_widget->setGeometry(m_bounds);
}

void TWinControl::visibilityChanged()
{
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

void TWinControl::applyFont()
{
    QFont font = Font().toQFont();
    m_widget->setFont(font);
    QPalette palette = m_widget->palette();
    if (Font().Color.isValid())
        palette.setColor(QPalette::WindowText, Font().Color);
    m_widget->setPalette(palette);
}

void TWinControl::insertPainted(TGraphicControl *control)
{
    m_painted.push_back(control);
    if (auto *surface = dynamic_cast<ControlSurface *>(clientWidget()))
        surface->updateMouseTracking();
}

void TWinControl::removePainted(TGraphicControl *control)
{
    std::erase(m_painted, control);
    if (m_accessibleFocus == control)
        m_accessibleFocus = nullptr;
}

ControlSurface::ControlSurface(TWinControl *control, QColor color, QWidget *parent)
    : QWidget(parent), m_control(control), m_color(color)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    installControlAccessibility();
}

void ControlSurface::setColor(QColor color)
{
    m_color = color;
    update();
}

void ControlSurface::updateMouseTracking()
{
    const auto &painted = m_control->paintedControls();
    const bool anyCursor = std::any_of(painted.begin(), painted.end(),
                                       [](TGraphicControl *c) { return c->Cursor() != Qt::ArrowCursor; });
    setMouseTracking(anyCursor);
}

void ControlSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Opaque controls hide what lies beneath them: skip painting what nobody would see.
    QRegion exposed = event->region();
    const auto &painted = m_control->paintedControls();
    std::vector<std::pair<TGraphicControl *, QRegion>> toPaint;
    toPaint.reserve(painted.size());
    for (auto it = painted.rbegin(); it != painted.rend() && !exposed.isEmpty(); ++it) {
        TGraphicControl *control = *it;
        // A size still to be measured is measured only where the control may show.
        if (!control->Visible() || !exposed.intersects(control->CoveredRect()) ||
            !exposed.intersects(control->BoundsRect()))
            continue;
        toPaint.emplace_back(control, exposed.intersected(control->BoundsRect()));
        if (control->isOpaque())
            exposed -= control->BoundsRect();
    }
    for (const QRect &rect : exposed)
        painter.fillRect(rect, m_color);
    if (m_framed && !exposed.isEmpty()) {
        painter.setClipRegion(exposed);
        painter.setPen(QColor(0xD5, 0xDF, 0xE5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.setClipping(false);
    }
    for (auto it = toPaint.rbegin(); it != toPaint.rend(); ++it) {
        auto &[control, region] = *it;
        painter.save();
        painter.setClipRegion(region);
        painter.translate(control->BoundsRect().topLeft());
        control->Paint(painter);
        painter.restore();
    }
}

void ControlSurface::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Qt has told of the surface; a painted control that holds the focus within it is told after.
    announceFocus(m_control);
}

void ControlSurface::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? m_control->paintedControlAt(event->position().toPoint()) : nullptr;
    QWidget::mousePressEvent(event);
}

void ControlSurface::mouseReleaseEvent(QMouseEvent *event)
{
    TGraphicControl *pressed = std::exchange(m_pressed, nullptr);
    if (event->button() != Qt::LeftButton || !pressed)
        return;
    // A click counts where the button went down and came up on the same visible control.
    if (m_control->paintedControlAt(event->position().toPoint()) == pressed)
        pressed->Click();
}

void ControlSurface::mouseMoveEvent(QMouseEvent *event)
{
    if (hasMouseTracking()) {
        TGraphicControl *under = m_control->paintedControlAt(event->position().toPoint());
        const Qt::CursorShape shape = under ? under->Cursor() : Qt::ArrowCursor;
        if (cursor().shape() != shape)
            setCursor(shape);
    }
    QWidget::mouseMoveEvent(event);
}
