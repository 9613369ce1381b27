// Inside the platform layer only: the forms inside the background's window.
//
// On Wayland alone a client can neither place its windows nor learn that one
// was minimised, and closing a window closes every window it is the transient
// parent of. There the program has one window of its own, the background's,
// and every other form stands inside it as a child at its place, the form
// shown last over the others. Message boxes and the file dialog are dialogs of
// that window. A form at the background's own place fills the window, which
// then bears its caption; a smaller form has a border and caption bar of its
// own. A modal form takes the input from the forms under it, and a close
// request of the window is the close request of the form in front. A
// minimise takes the one window and a restore brings it back whole, with the
// keyboard where it was.
#pragma once

#include <QPoint>

class QObject;
class QWidget;

namespace platform::detail {

struct FormNative;

// Whether the forms stand inside the background's window: on Wayland, or in
// a test that asks for it before its first form is shown.
bool formsInOneWindow();
void setFormsInOneWindow(bool oneWindow);

// The form that stays behind the others and holds them (nullptr: none now).
void setBackgroundForm(FormNative* background);
// Before a form is shown: in one window, its window becomes a child of the
// background's at its place (the first time). True when the form stands
// inside the background's window.
bool takeIntoBackground(FormNative* form);
bool insideBackground(const QWidget* window);
// Where the window of a form inside the background stands in it.
QPoint placeInBackground(const FormNative& form);
// A form inside the background comes over the others; the keyboard goes to
// it once the event being handled is over, as a window manager activates a
// window, to the control it had last.
void bringFormToFront(QWidget* window);
// The keyboard goes to the form in front at once (the one that had it was
// hidden).
void keyboardToFrontForm();
// Whether a control of a form inside the background that is not in front
// keeps the focus for later instead of taking the keyboard now (it takes it
// when its form comes to the front, as a window that is not active does).
bool focusWaitsForFront(QWidget* form, QWidget* control);
// The form that a close request of the window is for: the one in front, when
// the window is the background's and holds forms (nullptr otherwise).
FormNative* formInFront(const QWidget* window);
// The background form is going: the forms inside it leave its window first,
// so that they are not destroyed with it.
void releaseForms(FormNative* background);
// The border and caption bar drawn beside a form inside the background: no
// control of the form, and nothing a screen reader lists.
bool isFormCaption(const QObject* object);

}  // namespace platform::detail
