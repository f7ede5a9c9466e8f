// The program's two windows, made the way the start-up makes them: the main
// window with its fields and message box, and the About box hidden.
#pragma once

namespace korvelix::ui {

class TForm1;

// Needs the running application object; returns the main window, not yet shown.
TForm1* CreateForms();

}  // namespace korvelix::ui
