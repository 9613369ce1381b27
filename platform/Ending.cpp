// The beginning and the end of the run as the desktop sees them: the window
// system that cannot be reached, the signals that end the program, and the
// session manager's request to save.
#include "platform/detail/Ending.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/Program.h"
#include "platform/Services.h"

namespace platform {

namespace {

std::function<void()> endHandler;
std::function<void()> sessionHandler;
bool endAsked = false;

// ---------------------------------------------------------------- opening the display

// While the application object is made: the standard error as it was, and
// the file that takes what is written there meanwhile.
int savedStandardError = -1;
std::FILE* heldBack = nullptr;
QtMessageHandler previousHandler = nullptr;

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void restoreStandardError() {
    if (savedStandardError < 0) return;
    ::dup2(savedStandardError, STDERR_FILENO);
    ::close(savedStandardError);
    savedStandardError = -1;
}

// The only fatal message that making the application object gives is the
// window system's: no platform plugin could be made, for want of a display
// or of the plugin. It ends the run with the program's own line, not an abort.
void whileOpening(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    restoreStandardError();
    const std::string line = std::string(kNoDisplayLine) + "\n";
    writeAll(STDERR_FILENO, line.data(), line.size());
    ::_exit(1);
}

// What the window system said while the display was opened, shown now that the run goes on.
void showHeldBack() {
    if (!heldBack) return;
    std::fflush(heldBack);
    std::rewind(heldBack);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, heldBack)) > 0;) writeAll(STDERR_FILENO, buffer, n);
    std::fclose(heldBack);
    heldBack = nullptr;
}

// ---------------------------------------------------------------- signals

int wakePipe[2] = {-1, -1};

void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
    errno = saved;
}

void endNow() {
    char buffer[64];
    while (::read(wakePipe[0], buffer, sizeof buffer) > 0) {
    }
    if (endAsked) return;
    endAsked = true;
    guard(endHandler);
    // Every loop ends, those of open dialogs too (they answer as Escape does).
    QCoreApplication::exit(0);
}

}  // namespace

namespace detail {

std::unique_ptr<QApplication> openApplication(int& argc, char** argv) {
    std::fflush(stderr);
    heldBack = std::tmpfile();
    savedStandardError = heldBack ? ::dup(STDERR_FILENO) : -1;
    if (savedStandardError >= 0) ::dup2(::fileno(heldBack), STDERR_FILENO);
    previousHandler = qInstallMessageHandler(whileOpening);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    std::fflush(stderr);
    restoreStandardError();
    showHeldBack();
    return application;
}

void watchForEnd() {
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { endNow(); });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction before {};
        // A signal the program was started to ignore (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
    QObject::connect(
        qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp, [](QSessionManager&) { guard(sessionHandler); },
        Qt::DirectConnection);
}

}  // namespace detail

void onEndRequest(std::function<void()> handler) {
    endHandler = std::move(handler);
}

bool endRequested() {
    return endAsked;
}

void onSessionSave(std::function<void()> handler) {
    sessionHandler = std::move(handler);
}

}  // namespace platform
