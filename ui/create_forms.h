// The program's windows, made the way the start-up makes them: the main
// window with its fields and message box; the About box is made when "About"
// is first clicked.
#pragma once

namespace korvelix::ui {

class TForm1;

// Needs the running application object; returns the main window, not yet shown.
TForm1* CreateForms();

}  // namespace korvelix::ui
