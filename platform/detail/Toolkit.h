// Inside the platform layer only: what the forms, the grid and the services
// share about the Qt side (twips, fonts, colours, the run's quit state and the
// depth of event handling).
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QRect>
#include <string>

#include "platform/Forms.h"

class QWidget;

class QWindow;

namespace platform::detail {

inline constexpr int kTwipsPerPixel = 15;

// Twips to logical pixels, to the nearest pixel.
int pixels(int twips);
// A rectangle in twips to pixels; the right and bottom edges are rounded on
// their own, so controls that meet in twips meet on the screen.
QRect pixelRect(int left, int top, int width, int height);

QFont fontOf(const FontSpec& spec);
Qt::Alignment horizontal(Align align);
QColor colorOf(Color color);
Color colorFrom(const QColor& color);

QString qstr(const std::string& text);
std::string str(const QString& text);

// True when a widget application runs (not a bare core application).
bool haveWidgets();
// The window a dialog belongs to, so that it opens over the form that asked.
QWidget* dialogParent();
// What a form's window stands over: the window manager keeps the forms where
// they are placed, so none but a modal form (nullptr otherwise). On Wayland
// alone the forms stand inside the background's window instead
// (platform/detail/OneWindow.h).
QWindow* parentWindowFor(QWidget* window);
// A form's window was shown (the form shown last).
void formShown(QWidget* window);
// Whether the windows are on Wayland, where the compositor places them.
bool onWayland();

// The text cut to `width` behind an ellipsis where characters are missing: on
// its left when the text keeps to the right (a figure keeps its last digits
// and shows that its first ones are missing: "…401,488,553.59"), on its right
// otherwise.
QString cutToWidth(const QFontMetrics& metrics, const QString& text, Qt::Alignment alignment, int width);

// Answers a tooltip event of a control that shows `shown` for its text
// `whole`: a cut text shows the whole one as the tooltip at the event's place
// over `rect` of `widget` (true); a text shown whole has no tooltip (false,
// the event ignored). A text wider than the screen (a figure has no blanks for
// the tooltip to break at) may break after each of its commas, so that all of
// it stays on the screen.
bool showWholeText(QHelpEvent* event, const QString& shown, const QString& whole, QWidget* widget, const QRect& rect);

// Raises and activates a top-level window; a form inside the background's
// window comes over the others there and takes the keyboard.
void bringToFront(QWidget* window);
// The help viewer's window (nullptr before it first opens).
QWidget* helpViewerWindow();

// True while quit() closes the windows: forms then accept the close.
bool quitting();

// Counts the widget events being handled by the forms' handlers, so that a
// form destroyed inside one has its window deleted once the event is over.
class EventScope {
public:
    EventScope();
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
    static int depth();
};

// Deletes a form's window: at once, or, while an event is being handled,
// once the outermost handler has returned.
void disposeWindow(QWidget* window);

}  // namespace platform::detail
