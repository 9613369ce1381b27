#include "support/FormDriving.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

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

void keepPicture(QWidget* widget, const std::string& name) {
    const QByteArray folder = qgetenv("ZELVORA_PICTURES");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    widget->grab().save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
}

}  // namespace zeltest
