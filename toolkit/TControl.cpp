// A control's bounds, visibility, enabled state, font and click, common to painted and windowed ones.
#include "toolkit/TControl.h"

#include "toolkit/TApplication.h"

#include <algorithm>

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

void TControl::Click()
{
    if (OnClick)
        TApplication::handleEvent([this] { OnClick(this); });
}
