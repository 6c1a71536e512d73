// The program's life on screen, free of any window system in its interface;
// each window-system backend implements it.
#pragma once

// Opens the display, sets up the application object with the window system,
// runs createForms, then the event loop, and destroys the forms. Returns the
// process exit code: 0, or 1 when the window system cannot start (said in
// one line on stderr).
int RunGuiApplication(int argc, char* argv[], void (*createForms)());
