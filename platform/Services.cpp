// The mouse pointer, the screen, the event loop and the guard around every
// handler; also the small helpers the rest of the layer shares (twips, fonts,
// colours, the window a dialog opens over).
#include "platform/Services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/detail/Fonts.h"
#include "platform/detail/OneWindow.h"
#include "platform/detail/PeriodStyle.h"
#include "platform/detail/Toolkit.h"

namespace platform {

namespace detail {

namespace {
bool quittingNow = false;
int eventDepth = 0;
}  // namespace

int pixels(int twips) {
    return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}

QRect pixelRect(int left, int top, int width, int height) {
    const int x = pixels(left), y = pixels(top);
    return QRect(x, y, std::max(0, pixels(left + width) - x), std::max(0, pixels(top + height) - y));
}

QFont fontOf(const FontSpec& spec) {
    return qtFont(spec, 8.25);
}

QColor colorOf(Color color) {
    return QColor(color.r, color.g, color.b);
}

Color colorFrom(const QColor& color) {
    return Color{color.red(), color.green(), color.blue()};
}

QString qstr(const std::string& text) {
    return QString::fromStdString(text);
}

std::string str(const QString& text) {
    return text.toStdString();
}

bool quitting() {
    return quittingNow;
}

void bringToFront(QWidget* window) {
    if (insideBackground(window)) {
        bringFormToFront(window);
        return;
    }
    // The offscreen platform of the tests has no stacking and says so at every raise.
    if (QGuiApplication::platformName() != "offscreen") window->raise();
    window->activateWindow();
}

bool haveWidgets() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

namespace {
QPointer<QWidget> lastShownForm;

bool shownOther(const QWidget* candidate, const QWidget* window) {
    return candidate && candidate != window && candidate->isVisible();
}
}  // namespace

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void formShown(QWidget* window) {
    lastShownForm = window;
}

QWidget* dialogParent() {
    if (!haveWidgets()) return nullptr;
    QWidget* active = QApplication::activeWindow();
    // On Wayland a form shown a moment ago is not active yet: the dialog
    // belongs to it all the same, and not to nothing beside it.
    if (!active && onWayland() && shownOther(lastShownForm, nullptr)) return lastShownForm;
    return active;
}

QWindow* parentWindowFor(QWidget* window) {
    QWindow* handle = window->windowHandle();
    QWindow* modal = QGuiApplication::modalWindow();
    return modal && modal != handle ? modal : nullptr;
}

namespace {
std::vector<QPointer<QWidget>> graveyard;
}

EventScope::EventScope() {
    ++eventDepth;
}

EventScope::~EventScope() {
    if (--eventDepth == 0 && !graveyard.empty()) {
        // Posted from the outermost handler, the deletion runs once the event
        // that called it is over, in the loop that delivered it.
        std::vector<QPointer<QWidget>> windows;
        windows.swap(graveyard);
        for (const QPointer<QWidget>& window : windows)
            if (window) window->deleteLater();
    }
}

int EventScope::depth() {
    return eventDepth;
}

void disposeWindow(QWidget* window) {
    if (!window) return;
    window->hide();
    if (eventDepth > 0)
        graveyard.emplace_back(window);
    else
        delete window;
}

}  // namespace detail

using detail::haveWidgets;

namespace {
int hourglasses = 0;
bool initialised = false;
}  // namespace

// ---------------------------------------------------------------- small services

HourglassPointer::HourglassPointer() {
    ++hourglasses;
    if (haveWidgets()) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassPointer::~HourglassPointer() {
    --hourglasses;
    if (haveWidgets()) QApplication::restoreOverrideCursor();
}

bool hourglassShown() {
    return hourglasses > 0;
}

namespace {
std::function<bool()> shiftKeyQuery;
}  // namespace

bool shiftKeyHeld() {
    if (shiftKeyQuery) return shiftKeyQuery();
    // The keyboard as it is now, not as the last event found it.
    return haveWidgets() && QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void setShiftKeyQuery(std::function<bool()> query) {
    shiftKeyQuery = std::move(query);
}

int screenHeightTwips() {
    QScreen* screen = haveWidgets() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return 768 * detail::kTwipsPerPixel;
    return screen->geometry().height() * detail::kTwipsPerPixel;
}

// ---------------------------------------------------------------- event loop

void initialise() {
    if (initialised || !haveWidgets()) return;
    initialised = true;
    QApplication::setStyle(detail::createPeriodStyle());

    // The period palette: button face and window in the forms' grey.
    const QColor face(192, 192, 192);
    QPalette palette(Qt::black, face, Qt::white, QColor(128, 128, 128), QColor(160, 160, 160), Qt::black, Qt::white,
                     Qt::white, face);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    QApplication::setPalette(palette);

    // The font names the forms use, for any font asked by name alone.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
    QFont::insertSubstitutions("Courier", {"Liberation Mono", "DejaVu Sans Mono"});
    QApplication::setFont(detail::fontOf(FontSpec{"MS Sans Serif", 8.25, false}));

    // The run ends only through quit(), never because a window was closed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

namespace {
bool loopRunning = false;
}

int runEventLoop() {
    loopRunning = true;
    const int code = QApplication::exec();
    loopRunning = false;
    return code;
}

void quit() {
    detail::quittingNow = true;
    if (haveWidgets()) {
        if (QWidget* viewer = detail::helpViewerWindow()) viewer->close();
        QApplication::closeAllWindows();
        for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    }
    detail::quittingNow = false;
    // Outside the run's loop (in tests) there is no loop to end, and an exit
    // asked then would end the next dialog's loop at once.
    if (loopRunning) QCoreApplication::exit(0);
}

void defer(std::function<void()> action) {
    if (!action) return;
    QTimer::singleShot(0, QCoreApplication::instance(), [action = std::move(action)] { guard(action); });
}

void processEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Objects whose deletion waits for the event loop go now, at the top level.
    if (detail::EventScope::depth() == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---------------------------------------------------------------- the guard

namespace {
void reportError(const char* what) {
    try {
        msgBox(what && *what ? what : "An unexpected error occurred.", MsgButtons::OK, "Zelvora 95");
    } catch (...) {
        // Nothing more can be done for an error that cannot even be shown.
    }
}
}  // namespace

void guard(const std::function<void()>& handler) {
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& error) {
        reportError(error.what());
    } catch (...) {
        reportError(nullptr);
    }
}

}  // namespace platform
