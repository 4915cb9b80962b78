// The program's icon on its windows: the small size at once, the launcher sizes after the first frame.
#pragma once

class TForm;

namespace ui {

// Gives the application the window's small icon, which is all the window needs to appear, and adds
// the larger sizes (for task switchers and docks) once the window has painted its first frame.
void setProgramIcon(TForm *window);

} // namespace ui
