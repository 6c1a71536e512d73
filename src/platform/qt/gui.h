// The program's life on screen, free of Qt in its interface.
#pragma once

// Opens the display, sets up the application object with the Qt window
// system, runs createForms, then the event loop, and destroys the forms.
// Returns the process exit code: 0, or 1 when no display can be opened
// (said in one line on stderr).
int RunGuiApplication(int argc, char* argv[], void (*createForms)());
