// What screen readers see of the painted controls: objects of Qt's accessibility tree, not widgets.
#pragma once

#include <QAccessible>

class TGraphicControl;

// Lets Qt describe the surfaces that paint controls, with those controls as their children.
void installControlAccessibility();
// The control's accessible object, made on first use; the control deletes it with itself.
QAccessibleInterface *accessibleFor(TGraphicControl *control);
// Tells an assistive technology that listens what changed.
void announceTextChange(TGraphicControl *control);
void announceVisibilityChange(TGraphicControl *control);
void forgetAccessible(TGraphicControl *control);
