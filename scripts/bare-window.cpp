// The yardstick of the start-up benchmark: a bare Qt window of the main menu's
// size, with nothing in it, shown as soon as the application is made.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.setFixedSize(632, 424);  // 9480 x 6360 twips
    window.show();
    return QApplication::exec();
}
