// For tests only: the real widgets behind the controls and forms, so that
// tests can send them keys and clicks.
#pragma once

#include <string>

class QWidget;
class QLineEdit;

namespace platform {

class Control;
class Form;
class ComboBox;
class Grid;
class Label;

QWidget* widgetOf(const Control& control);  // a text box's current widget, a combo box itself
QWidget* widgetOf(const Form& form);        // the form's window
QLineEdit* lineEditOf(const ComboBox& combo);
QWidget* helpViewerWindow();  // the help viewer's window, or nullptr before it first opens
// The text a grid cell shows as it is drawn in its column's width.
std::string shownTextAt(const Grid& grid, int row, int col);
// The text a label shows as it is drawn in its width.
std::string shownCaption(const Label& label);
// The forms shown from now on stand inside the background's window, as on
// Wayland alone, on any platform (or, false, each in a window of its own).
void setFormsInOneWindow(bool oneWindow);

}  // namespace platform
