// Driving the calculator forms as a user does, and reading back what they
// show and print: keys typed into a box (a combo box's line edit or a text
// box), the texts the boxes and reports right-justify, the lines of the last
// printout, where the lines of a help text box stand on screen, and pictures
// of a form kept for a look when ZELVORA_PICTURES names a folder.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <Qt>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace platform {
class Control;
class Form;
class TextBox;
}  // namespace platform

namespace zeltest {

// The text right-justified into a field of blanks, as the boxes and reports show values.
std::string field(const std::string& text, int width);
// A printed line from its pieces, each starting at its print column (counted from 1).
std::string printedLine(const std::vector<std::pair<int, std::string>>& pieces);

// Makes the form's window the active one, as a click on it does.
void activate(platform::Form& form);
// The widget that takes the keys of an input box.
QWidget* keysOf(platform::Control& box);
// Puts the focus into the box and types the keys.
void type(platform::Control& box, const QString& keys);
// Puts the focus into the box and presses the key.
void key(platform::Control& box, Qt::Key k);

// The lines of the last printout, its pages one after the other.
std::vector<std::string> printedLines();

// The lines of a help text box as it lays them out, counted from 0 at its
// line breaks, measured on the widgets.
int helpLineCount(platform::TextBox& help);
std::string helpLine(platform::TextBox& help, int line);
// Whether the middle of the line stands between the top and the bottom of the
// control (an input box beside the help), both from the top of the window.
::testing::AssertionResult standsBeside(platform::TextBox& help, int line, platform::Control& control);
// Whether the whole line is in sight in the box as it opens (not scrolled).
::testing::AssertionResult inSight(platform::TextBox& help, int line);

// Saves a picture of the widget as NAME.png in the folder ZELVORA_PICTURES names (nothing without it).
void keepPicture(QWidget* widget, const std::string& name);

}  // namespace zeltest
