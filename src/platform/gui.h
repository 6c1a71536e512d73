// The program's life on screen, free of any window system in its interface;
// each window-system backend implements it.
#pragma once

// Opens the display, makes the window system's backend and the application
// object, and starts the program on them (TApplication::Start: createForms,
// then the event loop); destroys the forms. Returns the process exit code: 0,
// or 1 when the window system cannot start (said in one line on stderr) or
// the forms could not be created (said in the error box).
int RunGuiApplication(int argc, char* argv[], void (*createForms)());
