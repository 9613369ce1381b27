// Driving the calculator forms as a user does, and reading back what they
// show and print: keys typed into a box (a combo box's line edit or a text
// box), the texts the boxes and reports right-justify, a grid's rows, the
// messages asked, the lines of the last printout and the PDFs left, where the
// lines of a help text box stand on screen, and pictures of a form or a
// printout kept for a look when ZELVORA_PICTURES names a folder.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <Qt>
#include <string>
#include <utility>
#include <vector>

#include "platform/Grid.h"
#include "support/Fixture.h"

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

// The folder ZELVORA_PICTURES names, where pictures are kept for a person to look at; "" when it is not set.
std::string picturesFolder();
// Saves a picture of the widget as NAME.png in the folder ZELVORA_PICTURES names (nothing without it).
void keepPicture(QWidget* widget, const std::string& name);
// Saves the first page of the PDF as NAME.png in that folder (nothing without it).
void keepPdfPicture(const std::string& pdf, const std::string& name, int dpi = 100);

// The first and last x of the dark pixels (text) inside a rectangle of an image; -1 for both when there are none.
std::pair<int, int> inkColumns(const QImage& image, const QRect& rect);

// The texts of a grid row, columns 0 .. cols - 1.
std::vector<std::string> gridRow(platform::Grid& grid, int row);
// True when every cell below the title row is empty.
bool gridBodyEmpty(platform::Grid& grid);

// What a result grid shows of its set-up: the titles of row 0 and its height,
// each column's width (twips) and the side its body texts keep to, one letter
// a column: L, C (centred) or R.
struct GridLook {
    std::vector<std::string> titles;
    int titleHeight = 0;
    std::vector<int> widths;
    std::string alignments;
};
// Checks the grid's titles, title row height, widths and body alignments against those given.
void expectGridLook(platform::Grid& grid, const GridLook& expected);

// Printouts go to PDFs in a temporary folder; the printer's message about a
// saved file is answered and kept.
class PrintToPdfs {
public:
    PrintToPdfs();
    TempFolder folder;
    MessageLog messages;
};

// A form test over the whole program, with what its tests read back: the
// messages asked and the printouts left.
class FormTest : public ::testing::Test, public ProgramFixture {
protected:
    zel::SharedState& state() { return app->state; }
    // Messages asked since the last clear, as "title: text".
    std::vector<std::string> asked() const;
    // The PDFs in the program's Printouts folder, in the order of their names.
    std::vector<std::string> pdfs() const;
    int pdfCount() const { return static_cast<int>(pdfs().size()); }
    // The PDF of the last printout (its counter is not padded, so the last by name need not be the newest).
    static std::string lastPdf();
    // Its first page kept as a picture.
    static void keepPdfPicture(const std::string& name) { zeltest::keepPdfPicture(lastPdf(), name); }
};

// A calculator form F opened through the program as the menu opens it, and
// its result grid read back.
template <class F>
class CalculatorFormTest : public FormTest {
protected:
    // The form registered as NAME.
    explicit CalculatorFormTest(const char* name) : name_(name) {}
    // Shows the form with "$" as the currency symbol and makes it the active window.
    F& open() {
        app->state.CurrencySymbol = "$";
        app->show(name_);
        activate(form().form());
        return form();
    }
    F& form() { return app->get<F>(name_); }
    // The form's result grid.
    virtual platform::Grid& grid() = 0;
    // Moves the focus out of the box being edited to another control of the form.
    void leave() { grid().setFocus(); }
    std::string cell(int row, int col) { return grid().textAt(row, col); }
    std::vector<std::string> row(int r) { return gridRow(grid(), r); }
    bool gridBodyEmpty() { return zeltest::gridBodyEmpty(grid()); }

private:
    const char* name_;
};

}  // namespace zeltest
