#include "platform/Program.h"

#include <QApplication>

#include "platform/Services.h"

namespace platform {

int runProgram(int argc, char** argv, const char* applicationName, const std::function<void()>& start,
               const std::function<void()>& finish) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(applicationName);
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
