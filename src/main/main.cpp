// patchjoin: two bicubic B-spline patches that join smoothly, seen in an
// orthographic axonometry chosen on a control panel.
#include "ControlPanel/ControlPanel.h"
#include "Interaction/ViewCommands.h"
#include "platform/application.h"
#include "platform/gui.h"

int main(int argc, char* argv[])
{
    // The panel creates the view window, which becomes the main window; a net file named on the
    // command line is opened once both exist.
    return RunGuiApplication(argc, argv, [] {
        Application->CreateForm(Control_Panel);
        Control_Panel->Gestures->OpenStartArguments(Application->Arguments());
    });
}
