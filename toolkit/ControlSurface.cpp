// The surface widget: paints its colour and the painted controls in order, and routes their clicks.
#include "toolkit/ControlSurface.h"

#include "toolkit/Accessibility.h"
#include "toolkit/TGraphicControl.h"
#include "toolkit/TWinControl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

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

namespace {

// The client area that the widget's pixels of a region show at a zoom.
QRegion unzoomedRegion(const QRegion &pixels, qreal zoom)
{
    QRegion area;
    for (const QRect &rect : pixels)
        area += QRectF(rect.x() / zoom, rect.y() / zoom, rect.width() / zoom, rect.height() / zoom).toAlignedRect();
    return area;
}

} // namespace

void ControlSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Everything is painted in the client area's own units; the zoom scales it alike.
    const qreal zoom = m_control->Zoom();
    if (zoom != 1)
        painter.scale(zoom, zoom);
    // Opaque controls hide what lies beneath them: skip painting what nobody would see.
    QRegion exposed = zoom == 1 ? event->region() : unzoomedRegion(event->region(), zoom);
    const auto &painted = m_control->paintedControls();
    std::vector<std::pair<TGraphicControl *, QRegion>> toPaint;
    toPaint.reserve(painted.size());
    for (auto it = painted.rbegin(); it != painted.rend() && !exposed.isEmpty(); ++it) {
        TGraphicControl *control = *it;
        // A size still to be measured is measured only where the control may show.
        if (!control->Visible() || !exposed.intersects(m_control->shownBox(control->CoveredRect())))
            continue;
        const QRect box = control->ShownRect();
        if (!exposed.intersects(box))
            continue;
        toPaint.emplace_back(control, exposed.intersected(box));
        // At a zoom a box's edge may fall between pixels, which the control may leave unpainted:
        // the colour goes beneath it.
        if (control->isOpaque() && zoom == 1)
            exposed -= box;
    }
    for (const QRect &rect : exposed)
        painter.fillRect(rect, m_color);
    if (m_framed && !exposed.isEmpty()) {
        painter.setClipRegion(exposed);
        painter.setPen(QColor(0xD5, 0xDF, 0xE5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(0, 0, m_control->Width(), m_control->Height()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.setClipping(false);
    }
    for (auto it = toPaint.rbegin(); it != toPaint.rend(); ++it) {
        auto &[control, region] = *it;
        painter.save();
        painter.setClipRegion(region);
        painter.translate(control->ShownRect().topLeft());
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
