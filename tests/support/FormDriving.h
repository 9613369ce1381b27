// Driving the calculator forms as a user does, and reading back what they
// show and print: keys typed into a box (a combo box's line edit or a text
// box), the texts the boxes and reports right-justify, the lines of the last
// printout, and pictures of a form kept for a look when ZELVORA_PICTURES
// names a folder.
#pragma once

#include <QString>
#include <Qt>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace platform {
class Control;
class Form;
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

// Saves a picture of the widget as NAME.png in the folder ZELVORA_PICTURES names (nothing without it).
void keepPicture(QWidget* widget, const std::string& name);

}  // namespace zeltest
