// What screen readers see of the painted controls: objects of Qt's accessibility tree, not widgets.
// PaintedAccessible.cpp makes the controls' objects, SurfaceAccessible.cpp the surfaces' and
// Announcements.cpp says messages on a window's behalf.
#pragma once

#include <QAccessible>
#include <functional>

class TForm;
class TGraphicControl;
class TWinControl;

// Lets Qt describe the surfaces that paint controls, with those controls as their children.
void installControlAccessibility();
// The control's accessible object, made on first use; the control deletes it with itself.
QAccessibleInterface *accessibleFor(TGraphicControl *control);
// Tells an assistive technology that listens that the control's name changed.
void announceNameChange(TGraphicControl *control);
// Which of the parent's painted controls now show and which no longer do: hidden ones, and those
// that opaque controls above them cover. The focus leaves a control that no longer shows.
void announceShowingChanges(TWinControl *parent);
// The focus event for the parent's focused painted control, or for the parent itself, while the
// parent holds the keyboard focus.
void announceFocus(TWinControl *parent);
// Says message once, politely, on behalf of window.
void announce(TForm *window, const QString &message);
// From a control's destructor: Qt's registry outlives the control, so its object must stop reaching it.
void forgetAccessible(TGraphicControl *control);

// Lets tests hear what announce says; an empty handler gives it back to the screen readers.
using AnnouncementHandler = std::function<void(TWinControl *window, const QString &message)>;
void setAnnouncementHandler(AnnouncementHandler handler);
