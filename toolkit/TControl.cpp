// A control's bounds, visibility, enabled state, font and click, common to painted and windowed ones.
#include "toolkit/TControl.h"

#include "toolkit/TApplication.h"

#include <algorithm>
#include <cmath>

TControl::~TControl() = default;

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

TBiDiMode TControl::BiDiMode() const
{
    if (!m_ownBiDiMode && m_parent)
        return m_parent->BiDiMode();
    return m_biDiMode;
}

void TControl::setBiDiMode(TBiDiMode mode)
{
    const TBiDiMode old = BiDiMode();
    m_biDiMode = mode;
    m_ownBiDiMode = true;
    if (mode != old)
        bidiModeChanged();
}

QRect TControl::shownInParent(const QRect &box) const
{
    return m_parent ? m_parent->shownBox(box) : box;
}

qreal TControl::Zoom() const
{
    return m_parent ? m_parent->Zoom() : 1.0;
}

QRect TControl::zoomed(const QRect &box) const
{
    const qreal zoom = Zoom();
    if (zoom == 1)
        return box;
    // Edges rather than sizes are rounded, so that boxes that meet still meet.
    const QPoint topLeft(qRound(box.left() * zoom), qRound(box.top() * zoom));
    const QPoint end(qRound((box.left() + box.width()) * zoom), qRound((box.top() + box.height()) * zoom));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QPoint TControl::unzoomed(const QPoint &pixel) const
{
    const qreal zoom = Zoom();
    if (zoom == 1)
        return pixel;
    // The client point under the pixel's centre.
    return {int(std::floor((pixel.x() + 0.5) / zoom)), int(std::floor((pixel.y() + 0.5) / zoom))};
}

void TControl::Click()
{
    if (OnClick)
        TApplication::handleEvent([this] { OnClick(this); });
}
