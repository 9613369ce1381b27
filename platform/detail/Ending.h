// Inside the platform layer only: how the run's application object is made,
// so that a display that cannot be opened ends the run with a line of its
// own, and how the desktop's requests to end or save reach the event loop.
#pragma once

#include <QApplication>
#include <memory>

namespace platform::detail {

// Makes the application object. When the window system cannot be reached (no
// display, one that does not answer, a platform plugin that is missing or
// fails), the run ends here with one line on the standard error and status 1;
// what the window system said meanwhile is shown only when the run goes on.
std::unique_ptr<QApplication> openApplication(int& argc, char** argv);

// SIGTERM, SIGHUP and SIGINT from now on reach the event loop through a pipe
// and end the run there (onEndRequest); the session manager's request to
// save runs onSessionSave. A second signal of a kind ends the run at once.
void watchForEnd();

}  // namespace platform::detail
