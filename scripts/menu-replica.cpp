// The anchor of the start-up benchmark: the program's main menu as a plain Qt
// program shows it, written the plain way: the "Windows" style, the blue
// ground window and in front of it the blue menu of the same place and size,
// its eleven cyan buttons with their captions in bold Liberation Sans 9.75
// (the program's "MS Sans Serif"), its name label hidden, the window icon,
// and both windows titled alike (scripts/bench-startup.sh looks for two).
//
//   build/scripts/menu-replica [icon]      the icon: the program's zelvora.png
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int kTwipsPerPixel = 15;

// A window of the forms' area (9480 x 6360 twips, centred on the screen), without minimise or maximise box.
void placeForm(QWidget& window, const QRect& area) {
    window.setWindowTitle(QStringLiteral("Zelvora 95 replica"));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setGeometry(area);
    window.setFixedSize(area.size());
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Windows"));
    if (argc > 1) QApplication::setWindowIcon(QIcon(QString::fromLocal8Bit(argv[1])));
    const QSize size(9480 / kTwipsPerPixel, 6360 / kTwipsPerPixel);
    QRect area(QPoint(), size);
    area.moveCenter(QApplication::primaryScreen()->availableGeometry().center());

    // Both stand at the main menu's place in the area.
    area.translate(60 / kTwipsPerPixel, 345 / kTwipsPerPixel);
    QWidget ground;
    placeForm(ground, area);
    QWidget menu;
    placeForm(menu, area);

    struct Button {
        const char* caption;
        int left, top;
    };
    const Button buttons[] = {
        {"Planning your &Investment", 540, 500},      {"Planning your &401(k)", 540, 1300},
        {"Planning your &Retirement", 540, 2100},     {"Investment &Comparisons", 540, 2900},
        {"Amount of Capital R&equired", 540, 3700},   {"&Find Annual Compound Growth", 540, 4500},
        {"&Zelvora Menu", 5500, 500},                 {"&Hestramor", 5500, 1300},
        {"How to Use the &Program", 5500, 2100},      {"Personalize &Settings", 5520, 3700},
        {"E&xit Program", 5500, 4500},
    };
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), &menu);
        button->setGeometry(b.left / kTwipsPerPixel, b.top / kTwipsPerPixel, 3390 / kTwipsPerPixel,
                            500 / kTwipsPerPixel);
        button->setFont(font);
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, QColor(0, 255, 255));
        button->setPalette(palette);
    }
    auto* name = new QLabel(&menu);
    name->setGeometry(4605 / kTwipsPerPixel, 5940 / kTwipsPerPixel, 10, 10);
    name->hide();

    ground.show();
    menu.show();
    return QApplication::exec();
}
