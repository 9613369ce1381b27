/*
 * Lets tests work a form through its real Qt widgets and read back what it shows or prints. Keys
 * go to the widget that takes the typing, and help lines are measured in pixels against the
 * controls beside them. Printed text comes from the printer's transcript, PDFs from the test's own
 * folder. Pictures are kept only when an environment variable names a folder for them.
 */
#include "support/FormDriving.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/Forms.h"
#include "platform/Printer.h"
#include "platform/testing/Testing.h"
#include "support/Pdf.h"

namespace zeltest {

using namespace values;

// Pads on the left, so figures line up at their right edge: "12.5" in a width of 7 gets three
// spaces in front. Longer text comes back whole, not cut.
std::string field(const std::string& text, int width) {
    const std::size_t w = static_cast<std::size_t>(width);
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

// Columns count from 1 and should ascend: {1, "ab"} and {5, "c"} give "ab", two spaces, "c". A
// piece that starts before the end of the line cuts off what stood there, since resize also
// shortens.
std::string printedLine(const std::vector<std::pair<int, std::string>>& pieces) {
    std::string line;
    for (const auto& [column, text] : pieces) {
        line.resize(static_cast<std::size_t>(column - 1), ' ');
        line += text;
    }
    return line;
}

void activate(platform::Form& form) {
    QApplication::setActiveWindow(platform::widgetOf(form));
    // Lets the activation events arrive before the test goes on.
    QApplication::processEvents();
}

// A combo box takes its typing in an inner line edit, so keys have to go there and not to the
// box's own widget.
QWidget* keysOf(platform::Control& box) {
    if (auto* combo = dynamic_cast<platform::ComboBox*>(&box)) return platform::lineEditOf(*combo);
    return platform::widgetOf(box);
}

void type(platform::Control& box, const QString& keys) {
    // QTest hands keys to the widget it is given without moving the focus, so the box takes the
    // focus first.
    box.setFocus();
    QTest::keyClicks(keysOf(box), keys);
}

void key(platform::Control& box, Qt::Key k) {
    box.setFocus();
    QTest::keyClick(keysOf(box), k);
}

std::vector<std::string> printedLines() {
    std::vector<std::string> lines;
    for (const auto& page : platform::printer().lastTranscript()) lines.insert(lines.end(), page.begin(), page.end());
    return lines;
}

namespace {

QPlainTextEdit* helpEdit(platform::TextBox& help) {
    auto* edit = qobject_cast<QPlainTextEdit*>(platform::widgetOf(help));
    if (!edit) throw std::logic_error(help.name() + " is not a text box of several lines");
    return edit;
}

// Where a line starts in the box's viewport (not scrolled: the box as it opens).
QRect lineRect(QPlainTextEdit* edit, int line) {
    const QTextBlock block = edit->document()->findBlockByNumber(line);
    // An invalid block has no place to measure; throwing names the wrong line number instead of
    // comparing a meaningless rectangle.
    if (!block.isValid()) throw std::out_of_range("no help line " + std::to_string(line));
    return edit->cursorRect(QTextCursor(block));
}

}  // namespace

// Counts the document's blocks, so a long line that wraps on screen still counts once, and an
// empty box has one line.
int helpLineCount(platform::TextBox& help) {
    return helpEdit(help)->document()->blockCount();
}

// A line number past the end gives an empty string here, while the measuring helpers throw.
std::string helpLine(platform::TextBox& help, int line) {
    return helpEdit(help)->document()->findBlockByNumber(line).text().toStdString();
}

::testing::AssertionResult standsBeside(platform::TextBox& help, int line, platform::Control& control) {
    QPlainTextEdit* edit = helpEdit(help);
    // Both heights are taken in window coordinates, so the comparison holds only for a box and a
    // control in the same window. The line's middle may lie on the control's very edge: a control
    // from 100 to 120 accepts 100 and 120.
    const int middle = edit->viewport()->mapTo(edit->window(), lineRect(edit, line).center()).y();
    QWidget* widget = platform::widgetOf(control);
    const int top = widget->mapTo(widget->window(), QPoint(0, 0)).y();
    const int bottom = top + widget->height();
    if (middle >= top && middle <= bottom) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "help line " << line << " has its middle at " << middle << ", "
                                         << control.name() << " spans " << top << " to " << bottom;
}

::testing::AssertionResult inSight(platform::TextBox& help, int line) {
    QPlainTextEdit* edit = helpEdit(help);
    const QRect rect = lineRect(edit, line);
    // The rectangle is already in viewport coordinates, so 0 is the top of the visible part. A
    // line cut off at either edge is not in sight.
    if (rect.top() >= 0 && rect.bottom() <= edit->viewport()->height()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "help line " << line << " spans " << rect.top() << " to " << rect.bottom()
                                         << " in a box " << edit->viewport()->height() << " high";
}

std::string picturesFolder() {
    // Unset and empty are treated alike: the empty result tells the callers to keep no picture.
    const QByteArray folder = qgetenv("ZELVORA_PICTURES");
    if (!folder.isEmpty()) QDir().mkpath(QString::fromLocal8Bit(folder));
    return folder.toStdString();
}

void keepPicture(QWidget* widget, const std::string& name) {
    const std::string folder = picturesFolder();
    if (folder.empty()) return;
    widget->grab().save(QString::fromStdString(folder + "/" + name + ".png"));
}

void keepPdfPicture(const std::string& pdf, const std::string& name, int dpi) {
    const std::string folder = picturesFolder();
    if (folder.empty()) return;
    pdfPageToPng(pdf, folder + "/" + name + ".png", dpi);
}

// Finds the leftmost and rightmost columns holding a pixel darker than grey 100, both edges of the
// rectangle included. With ink only in columns 12 to 40 the result is {12, 40}; without ink it is
// {-1, -1}. The rectangle has to lie within the image.
std::pair<int, int> inkColumns(const QImage& image, const QRect& rect) {
    int first = -1, last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                if (first < 0) first = x;
                last = x;
                // One dark pixel settles the column.
                break;
            }
    return {first, last};
}

std::vector<std::string> gridRow(platform::Grid& grid, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < grid.cols(); ++c) cells.push_back(grid.textAt(row, c));
    return cells;
}

bool gridBodyEmpty(platform::Grid& grid) {
    // Starts below row 0, which holds the titles, so a grid with nothing but titles counts as
    // empty.
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            if (!grid.textAt(r, c).empty()) return false;
    return true;
}

void expectGridLook(platform::Grid& grid, const GridLook& expected) {
    GridLook shown{gridRow(grid, 0), grid.rowHeight(0), {}, {}};
    const auto* view = qobject_cast<const QAbstractItemView*>(platform::widgetOf(grid));
    ASSERT_NE(view, nullptr);
    // The alignment is read from a body row, so there has to be one. A failed ASSERT leaves only
    // this function; the calling test runs on.
    ASSERT_GT(grid.rows(), 1);
    for (int c = 0; c < grid.cols(); ++c) {
        shown.widths.push_back(grid.colWidth(c));
        // The body's alignment, as the view draws its cells.
        const auto align = view->model()->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        // One letter per column, so a centred, a right-aligned and a plain column read "CRL".
        // Whatever is neither centred nor right-aligned counts as left.
        shown.alignments += (align & Qt::AlignHCenter) ? 'C' : (align & Qt::AlignRight) ? 'R' : 'L';
    }
    EXPECT_EQ(shown.titles, expected.titles);
    EXPECT_EQ(shown.titleHeight, expected.titleHeight);
    EXPECT_EQ(shown.widths, expected.widths);
    EXPECT_EQ(shown.alignments, expected.alignments);
}

PrintToPdfs::PrintToPdfs() {
    platform::printer().setPdfOnly(true);
    platform::printer().setPdfFolder(folder.file("Printouts"));
}

std::vector<std::string> FormTest::asked() const {
    std::vector<std::string> out;
    for (const auto& m : messages.asked()) out.push_back(m.title + ": " + m.text);
    return out;
}

std::vector<std::string> FormTest::pdfs() const {
    std::vector<std::string> files;
    const auto printouts = folder.path() / "Printouts";
    // A test that printed nothing may have no such folder, and the directory iterator would throw
    // on it.
    if (std::filesystem::exists(printouts))
        for (const auto& entry : std::filesystem::directory_iterator(printouts))
            if (entry.path().extension() == ".pdf") files.push_back(entry.path().string());
    // Directory order is unspecified; sorting by path gives tests a stable order, though not
    // necessarily the order of printing.
    std::sort(files.begin(), files.end());
    return files;
}

std::string FormTest::lastPdf() {
    return platform::printer().lastDestination();
}

}  // namespace zeltest
