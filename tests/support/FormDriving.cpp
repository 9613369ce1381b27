#include "support/FormDriving.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QWidget>
#include <stdexcept>
#include <string>

#include "platform/Forms.h"
#include "platform/Printer.h"
#include "platform/Testing.h"

namespace zeltest {

std::string field(const std::string& text, int width) {
    const std::size_t w = static_cast<std::size_t>(width);
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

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
    QApplication::processEvents();
}

QWidget* keysOf(platform::Control& box) {
    if (auto* combo = dynamic_cast<platform::ComboBox*>(&box)) return platform::lineEditOf(*combo);
    return platform::widgetOf(box);
}

void type(platform::Control& box, const QString& keys) {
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
    if (!block.isValid()) throw std::out_of_range("no help line " + std::to_string(line));
    return edit->cursorRect(QTextCursor(block));
}

}  // namespace

int helpLineCount(platform::TextBox& help) {
    return helpEdit(help)->document()->blockCount();
}

std::string helpLine(platform::TextBox& help, int line) {
    return helpEdit(help)->document()->findBlockByNumber(line).text().toStdString();
}

::testing::AssertionResult standsBeside(platform::TextBox& help, int line, platform::Control& control) {
    QPlainTextEdit* edit = helpEdit(help);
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
    if (rect.top() >= 0 && rect.bottom() <= edit->viewport()->height()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "help line " << line << " spans " << rect.top() << " to " << rect.bottom()
                                         << " in a box " << edit->viewport()->height() << " high";
}

void keepPicture(QWidget* widget, const std::string& name) {
    const QByteArray folder = qgetenv("ZELVORA_PICTURES");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    widget->grab().save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
}

}  // namespace zeltest
