#include "platform/gui.h"

#include "qtbackend.h"

#include <QApplication>
#include <QStringList>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What Qt says while it starts the window system. Qt's message handler is a bare function
// without context, so this record lives at file scope, from the start to the end of
// QApplication's construction.
struct TStartupLog {
    std::string program;
    std::string firstComplaint;  // the likely reason
    bool displayMissing = false; // the window-system plugin could not reach its display
    std::string plugins;         // the platform plugins that Qt lists when none could start
};
TStartupLog* startupLog = nullptr;

// Says in one line that there is no display and how to run headless; ends the process.
[[noreturn]] void NoDisplay(const TStartupLog& log)
{
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open a display (DISPLAY=%s%s%s); to run it without one, use xvfb-run (xvfb-run -a %s)\n",
                 log.program.c_str(), display ? display : "", log.firstComplaint.empty() ? "" : ": ",
                 log.firstComplaint.c_str(), log.program.c_str());
    std::_Exit(1);
}

// Says in one line why the window system could not start, when a display is not the reason; ends the process.
[[noreturn]] void NoWindowSystem(const TStartupLog& log)
{
    std::fprintf(stderr, "%s: cannot start the window system: %s%s%s\n", log.program.c_str(),
                 log.firstComplaint.c_str(), log.plugins.empty() ? "" : "; ", log.plugins.c_str());
    std::_Exit(1);
}

// Returns the line of message that begins with prefix (its first letter in either case)
// without its full stop, or "".
std::string LineStarting(const std::string& message, std::string prefix)
{
    size_t start = message.find(prefix);
    if (start == std::string::npos) {
        prefix[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(prefix[0])));
        start = message.find(prefix);
    }
    if (start == std::string::npos) return "";
    std::string line = message.substr(start, message.find('\n', start) - start);
    line[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[0])));
    while (!line.empty() && (line.back() == '.' || line.back() == ' ')) line.pop_back();
    return line;
}

// While Qt starts: its complaints are replaced by one line saying the reason.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    TStartupLog& log = *startupLog;
    const std::string text = message.toStdString();
    const std::string category = context.category ? context.category : "";
    if (type == QtFatalMsg) {
        log.plugins = LineStarting(text, "available platform plugins are:");
        if (log.firstComplaint.empty()) log.firstComplaint = text.substr(0, text.find('\n'));
        if (log.displayMissing) NoDisplay(log);
        NoWindowSystem(log);
    }
    if (log.firstComplaint.empty()) log.firstComplaint = text;
    // The plugin itself (qt.qpa.xcb, qt.qpa.wayland...) complains of its display, the loader does not.
    const bool fromPlugin = category.rfind("qt.qpa.", 0) == 0 && category != "qt.qpa.plugin";
    if (fromPlugin && text.find("display") != std::string::npos) log.displayMissing = true;
}

// Returns whether a window system is named: by the environment or by Qt's -platform option.
bool WindowSystemNamed(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "-platform") return true;
    return std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Returns the program's arguments left once Qt took its own options (-platform, -display...),
// without the program itself, as UTF-8.
std::vector<std::string> ProgramArguments()
{
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toUtf8().toStdString());
    return arguments;
}

} // namespace

int RunGuiApplication(int argc, char* argv[], void (*createForms)())
{
    const std::string path = argc > 0 ? argv[0] : "patchjoin";
    TStartupLog log;
    log.program = path.substr(path.find_last_of('/') + 1);
    if (!WindowSystemNamed(argc, argv)) NoDisplay(log);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); // forms are laid out in screen pixels
    startupLog = &log;
    QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    QApplication qt(argc, argv); // outlives the forms: the locals below go first
    qInstallMessageHandler(previous);
    startupLog = nullptr;
    QApplication::setStyle("Fusion");
    TQtBackend backend;
    TApplication application;
    application.SetArguments(ProgramArguments());
    return application.Start(backend, path, createForms); // the application object destroys the forms, then Qt ends
}
