#include "platform/gui.h"

#include "qtbackend.h"

#include "platform/arith.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string programName;
std::string firstComplaint; // Qt's first warning while it connects, the likely reason

// Says in one line that there is no display and how to run headless; ends the process.
[[noreturn]] void NoDisplay()
{
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open a display (DISPLAY=%s%s%s); to run it without one, use xvfb-run (xvfb-run -a %s)\n",
                 programName.c_str(), display ? display : "", firstComplaint.empty() ? "" : ": ",
                 firstComplaint.c_str(), programName.c_str());
    std::_Exit(1);
}

// While Qt connects to the display: its complaints are replaced by NoDisplay's one line.
void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (firstComplaint.empty()) firstComplaint = message.toStdString();
    if (type == QtFatalMsg) NoDisplay();
}

bool DisplayNamed()
{
    return std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

} // namespace

int RunGuiApplication(int argc, char* argv[], void (*createForms)())
{
    const std::string path = argc > 0 ? argv[0] : "patchjoin";
    programName = path.substr(path.find_last_of('/') + 1);
    if (!DisplayNamed()) NoDisplay();
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); // forms are laid out in screen pixels
    QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    QApplication qt(argc, argv); // outlives the forms: the locals below go first
    qInstallMessageHandler(previous);
    QApplication::setStyle("Fusion");
    InitFPU();
    TQtBackend backend;
    TApplication application;
    application.SetTitleFromPath(path);
    application.SetBackend(&backend);
    createForms();
    application.Run();
    return 0; // the application object destroys the forms, then Qt ends
}
