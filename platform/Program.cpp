#include "platform/Program.h"

#include <QApplication>
#include <QByteArray>

#include "platform/Services.h"
#include "platform/detail/Ending.h"

namespace platform {

std::string preferredPlatform(const std::vector<std::string>& arguments, const EnvironmentLookup& environment) {
    if (!environment("QT_QPA_PLATFORM").empty()) return "";
    for (const std::string& argument : arguments)
        if (argument == "-platform" || argument == "--platform" || argument.rfind("-platform=", 0) == 0) return "";
    const bool wayland = environment("XDG_SESSION_TYPE") == "wayland" || !environment("WAYLAND_DISPLAY").empty();
    return wayland && !environment("DISPLAY").empty() ? "xcb" : "";
}

int runProgram(int argc, char** argv, const char* applicationName, const std::function<void()>& start,
               const std::function<void()>& finish) {
    const std::string platform = preferredPlatform(std::vector<std::string>(argv, argv + argc));
    if (!platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    const std::unique_ptr<QApplication> application = detail::openApplication(argc, argv);
    QApplication::setApplicationName(applicationName);
    // The desktop entry the windows belong to (a window list shows its icon and name).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zelvora.Zelvora95"));
    initialise();
    detail::watchForEnd();

    bool started = false;
    guard([&] {
        start();
        started = true;
    });
    // Ended while it started (a question of the start answered by the end): no loop to run.
    const int code = !started ? 1 : endRequested() ? 0 : runEventLoop();
    finish();
    return code;
}

}  // namespace platform
