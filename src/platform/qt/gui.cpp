#include "gui.h"

#include "qtbackend.h"

#include "platform/arith.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<QApplication> qtApplication;
std::string programName;

// Says in one line that there is no display and how to run headless; ends the process.
[[noreturn]] void NoDisplay()
{
    std::fprintf(stderr, "%s: cannot open a display; to run it without one, use xvfb-run (xvfb-run -a %s)\n",
                 programName.c_str(), programName.c_str());
    std::_Exit(1);
}

// While Qt connects to the display: its complaints are replaced by NoDisplay's one line.
void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg) NoDisplay();
}

bool DisplayNamed()
{
    return std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Creates the QApplication, which lives until the exit procedures run.
void StartQt(int& argc, char* argv[])
{
    // Forms are laid out in screen pixels; no scaling.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    qtApplication = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setStyle("Fusion");
    std::atexit([] { qtApplication.reset(); });
}

} // namespace

int RunGuiApplication(int argc, char* argv[], void (*createForms)())
{
    const std::string path = argc > 0 ? argv[0] : "patchjoin";
    programName = path.substr(path.find_last_of('/') + 1);
    if (!DisplayNamed()) NoDisplay();
    StartQt(argc, argv);
    InitFPU();
    TQtBackend backend;
    TApplication application;
    application.SetTitleFromPath(path);
    application.SetBackend(&backend);
    createForms();
    application.Run();
    return 0; // the application object destroys the forms

}
