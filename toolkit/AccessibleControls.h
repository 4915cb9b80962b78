// Inside the toolkit's accessibility: what the painted controls' objects and the surfaces' share.
#pragma once

#include <QAccessible>
#include <vector>

class TGraphicControl;
class TWinControl;

// The painted controls of control that a screen reader sees: those with a role.
std::vector<TGraphicControl *> accessibleChildren(const TWinControl *control);
// Shown, on a shown surface, and not covered by opaque controls stacked above it.
bool isShowing(const TGraphicControl *control);
// The parent's accessible focus, showing, while the parent holds the keyboard focus.
bool hasAccessibleFocus(const TGraphicControl *control);
void sendAccessibleEvent(QAccessibleInterface *iface, QAccessible::Event type);
