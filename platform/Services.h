// Program-wide services of the windowing layer: message boxes, the file
// dialog, the beep, the mouse pointer, the screen, the help viewer, the
// locale's short date form and figure marks, and the event loop. No Qt type
// shows here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "values/ValueServices.h"

namespace platform {

class Form;

// ---------------------------------------------------------------- message boxes

enum class MsgButtons { OK, YesNo };
enum class MsgResult { OK, Yes, No };

struct MessageRecord {
    std::string text;
    MsgButtons buttons = MsgButtons::OK;
    std::string title;
    // What Escape, the box's close button and Alt+F4 answer: the answer that
    // changes nothing (OK for a box with OK alone).
    MsgResult escape = MsgResult::OK;
    // The name of the form the box belongs to; empty for a box that belongs
    // to whichever window is active.
    std::string owner = {};
    // What Enter answers: the default button (OK for a box with OK alone).
    MsgResult enter = MsgResult::Yes;
};

// Shows a modal message box and gives the button pressed. A question names
// its harmless answer, which Escape and closing the box give, and its default
// button, which Enter gives: Yes unless named (a question that guards a file
// on the disk names No, so that Enter keeps the file). A question that names
// no harmless answer escapes with No, and a box with OK alone always answers OK.
MsgResult msgBox(const std::string& text, MsgButtons buttons, const std::string& title,
                 MsgResult escape = MsgResult::No, MsgResult enter = MsgResult::Yes);
// The same box, belonging to the form that raises it: it stands over that
// form, which is brought to the front first (a form shown in the same handler
// is not yet the active window), so the form stays in front once the box is
// answered. Without an owner, or with a hidden one, the box belongs to the
// active window.
MsgResult msgBox(const Form* owner, const std::string& text, MsgButtons buttons, const std::string& title,
                 MsgResult escape = MsgResult::No, MsgResult enter = MsgResult::Yes);

// The seam: while a handler is installed, msgBox asks it instead of showing a
// box (tests script the answers and keep what was asked). Pass nullptr to go
// back to real boxes.
using MessageHandler = std::function<MsgResult(const MessageRecord&)>;
void setMessageHandler(MessageHandler handler);

// ---------------------------------------------------------------- file dialog

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    std::string title;
    std::string filter;          // "Zelvora files (*.zlv)"
    std::string folder;          // where the dialog starts
    std::string initialName;     // the proposed file name
    std::string extension = {};  // added to a name typed without one ("zlv"; that of the filter chosen), or nothing
};

// What the user chose: the path (its names as the bytes the folders hold,
// whether they are UTF-8 or not), and the kind of file, as the number of the
// filter chosen (from 1).
struct FileDialogChoice {
    std::string path;
    int filter = 1;
};

// The choice, or nothing when cancelled.
std::optional<FileDialogChoice> chooseFile(const FileDialogRequest& request);
using FileChoiceHandler = std::function<std::optional<FileDialogChoice>(const FileDialogRequest&)>;
void setFileChoiceHandler(FileChoiceHandler handler);

// The chosen path alone, or nothing when cancelled. A handler of paths
// answers as if the first filter were chosen.
std::optional<std::string> fileDialog(const FileDialogRequest& request);
using FileDialogHandler = std::function<std::optional<std::string>(const FileDialogRequest&)>;
void setFileDialogHandler(FileDialogHandler handler);

// The filter in the dialog's own form: "Zelvora Database (*.zlv)|*.zlv" (name
// and patterns between bars, patterns separated by semicolons) becomes
// "Zelvora Database (*.zlv)", two pairs are joined by ";;", and the patterns
// after each bar are the ones shown and matched. A filter without a bar is
// taken as it stands.
std::string dialogFilter(const std::string& filter);

// ---------------------------------------------------------------- small services

// The system beep. beepCount() counts every beep of the run (tests read it).
void beep();
int beepCount();

// Shows the hourglass for its lifetime and restores the normal pointer on
// every path out of the scope, errors included.
class HourglassPointer {
public:
    HourglassPointer();
    ~HourglassPointer();
    HourglassPointer(const HourglassPointer&) = delete;
    HourglassPointer& operator=(const HourglassPointer&) = delete;
};
bool hourglassShown();

// Whether a Shift key is held down at this moment, as the keyboard tells it
// now (not as the last event found it). The seam: while a query is set, it
// answers instead (tests); nullptr asks the keyboard again.
bool shiftKeyHeld();
void setShiftKeyQuery(std::function<bool()> query);

// The height of the primary screen in twips.
int screenHeightTwips();

// Opens an HTML help page in the program's help viewer: a window of its own,
// not modal, maximised and given the focus. Gives false (and shows nothing)
// when the page does not exist.
bool showHelpPage(const std::string& path);
// The same, scrolled to the section the page names with <a name="section">.
bool showHelpPage(const std::string& path, const std::string& section);
// The page the viewer shows now ("" when it is closed or never opened).
std::string helpPageShown();
// The section it was opened at ("" for the top of the page).
std::string helpSectionShown();

// The locale's short date format, as the locale writes it ("M/d/yy",
// "dd/MM/yyyy", "d MMM yyyy", ...). setLocaleName changes the locale the
// program uses ("en_US", "en_GB", "de_DE", "C"); tests set the one they need.
std::string localeShortDateFormat();
void setLocaleName(const std::string& name);
// The decimal and group marks of the same locale (as Qt reads the system's:
// LC_ALL, else LC_NUMERIC, else LANG). A locale whose decimal mark is
// neither "." nor "," gives the plain "." and ",".
values::NumberMarks localeNumberMarks();

// Today's date from the system clock.
void todayDate(int& year, int& month, int& day);

// The beep, the date, the short date form and the figure marks above, as the
// value kinds take them (values::installValueServices).
values::ValueServices valueServices();

// The folder that holds the running executable.
std::string executableFolder();

// ---------------------------------------------------------------- event loop

// Sets up the windowing layer once the application object exists: the period
// style and palette, the font substitutions and the application font. Call it
// once, before the first form is made.
void initialise();

// Runs the event loop until quit() and gives the exit code.
int runEventLoop();
// Ends the run: every window closes at once.
void quit();
// Runs the action once the current event has been handled (used to destroy a
// form that unloads itself from one of its own handlers).
void defer(std::function<void()> action);
// Handles the events waiting now (tests use it to let deferred work run).
void processEvents();

// Runs an event handler: an error that escapes it is shown in a message box
// titled "Zelvora 95" and the program goes on. Every event the forms get runs
// through here.
void guard(const std::function<void()>& handler);

}  // namespace platform
