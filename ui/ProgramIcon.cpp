// Defers the launcher sizes of the icon until the window has painted, so they cost the first frame nothing.
#include "ui/ProgramIcon.h"

#include "assets/Pictures.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"

namespace ui {

void setProgramIcon(TForm *window)
{
    Application->setIcon(assets::programIcon(false));
    if (window)
        window->afterFirstFrame([] { Application->setIcon(assets::programIcon(true)); });
}

} // namespace ui
