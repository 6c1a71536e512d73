// patchjoin: two bicubic B-spline patches that join smoothly, seen in an
// orthographic axonometry chosen on a control panel.
#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/Document.h"
#include "platform/application.h"
#include "platform/gui.h"

int main(int argc, char* argv[])
{
    // The panel creates the view window, which becomes the main window; the document follows
    // them and lives as long as the program (the page keeps it after main has returned); a net
    // file named on the command line is opened once all three exist.
    return RunGuiApplication(argc, argv, [] {
        Application->CreateForm(Control_Panel);
        static TDocument document(*Control_Panel, *Draw3D);
        document.Commands().OpenStartArguments(Application->Arguments());
    });
}
