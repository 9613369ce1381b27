#include "platform/Program.h"

#include <QApplication>

#include "platform/Services.h"

namespace platform {

int runProgram(int argc, char** argv, const char* applicationName, const std::function<void()>& start,
               const std::function<void()>& finish) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(applicationName);
    // The desktop entry the windows belong to (a window list shows its icon and name).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zelvora.Zelvora95"));
    initialise();

    bool started = false;
    guard([&] {
        start();
        started = true;
    });
    const int code = started ? runEventLoop() : 1;
    finish();
    return code;
}

}  // namespace platform
