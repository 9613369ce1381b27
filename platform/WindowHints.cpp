// What a form's window offers the window manager: its caption alone. Qt asks
// for no minimise, maximise or close box when it is told so, but it then
// leaves the Motif functions at "all", which most window managers read as
// leave to minimise, maximise and close; the hints are written here instead.
#include <QGuiApplication>
#include <QWidget>
#include <cstdint>

#if __has_include(<QtGui/qguiapplication_platform.h>)
#include <QtGui/qguiapplication_platform.h>
#endif

#include "platform/detail/Widgets.h"

#if defined(ZELVORA_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#endif

namespace platform::detail {

#if defined(ZELVORA_HAVE_XCB) && QT_CONFIG(xcb)
namespace {

// The X connection of a window of ours; null off X11 (the offscreen platform,
// Wayland).
xcb_connection_t* connectionOf(const QWidget* window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && window ? x11->connection() : nullptr;
}

struct Atoms {
    xcb_atom_t motifHints, check, name, utf8, type, toolbar;
};

// The atoms, asked all at once, so that the first form shown waits for one
// answer of the X server instead of one for each.
const Atoms& atomsOf(xcb_connection_t* connection) {
    static const Atoms atoms = [connection] {
        const char* const names[] = {"_MOTIF_WM_HINTS", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME",
                                     "UTF8_STRING",     "_NET_WM_WINDOW_TYPE",      "_NET_WM_WINDOW_TYPE_TOOLBAR"};
        constexpr std::size_t count = std::size(names);
        xcb_intern_atom_cookie_t cookies[count];
        for (std::size_t i = 0; i < count; ++i)
            cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
        xcb_atom_t found[count];
        for (std::size_t i = 0; i < count; ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            found[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
            std::free(reply);
        }
        return Atoms{found[0], found[1], found[2], found[3], found[4], found[5]};
    }();
    return atoms;
}

// The value of a window's property, as raw bytes (empty when it is not set).
std::string property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                     std::uint32_t words) {
    std::string value;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, words), nullptr);
    if (reply) {
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
        value.assign(data, data + xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return value;
}

// The name the running window manager gives itself. The manager's window is
// asked each time, so that a manager that replaced another is seen; its name
// is asked only when that window is new.
bool windowManagerIs(xcb_connection_t* connection, const std::string& wanted) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return false;
    const Atoms& atoms = atomsOf(connection);
    static xcb_window_t knownManager = XCB_WINDOW_NONE;
    static std::string knownName;
    const std::string child = property(connection, screen->root, atoms.check, XCB_ATOM_WINDOW, 1);
    if (child.size() < sizeof(xcb_window_t)) return false;
    xcb_window_t manager = 0;
    std::memcpy(&manager, child.data(), sizeof manager);
    if (manager != knownManager) {
        knownName = property(connection, manager, atoms.name, atoms.utf8, 64);
        knownManager = manager;
    }
    return knownName == wanted;
}

}  // namespace
#endif

void offerCaptionOnly(QWidget* window) {
#if defined(ZELVORA_HAVE_XCB) && QT_CONFIG(xcb)
    xcb_connection_t* connection = connectionOf(window);
    if (!connection) return;
    const Atoms& atoms = atomsOf(connection);
    const xcb_atom_t atom = atoms.motifHints;
    if (atom == XCB_ATOM_NONE) return;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    if (windowManagerIs(connection, "Openbox")) {
        // Openbox reads no Motif functions: a normal window or a dialog always
        // offers minimise there. A toolbar keeps its title bar and offers
        // neither minimise nor maximise; one that stands for no other window
        // of ours (no WM_TRANSIENT_FOR) openbox keeps above the normal windows
        // of its window group (see keepOwnWindowGroup).
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms.type, XCB_ATOM_ATOM, 32, 1, &atoms.toolbar);
    }
    // flags: functions and decorations given; functions: move only;
    // decorations: the border and the title bar.
    constexpr std::uint32_t kFunctions = 1, kDecorations = 2, kMove = 4, kBorder = 2, kTitle = 8;
    const std::uint32_t hints[5] = {kFunctions | kDecorations, kMove, kBorder | kTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, 5, hints);
    xcb_flush(connection);
#else
    (void)window;
#endif
}

void keepOwnWindowGroup(QWidget* window) {
#if defined(ZELVORA_HAVE_XCB) && QT_CONFIG(xcb)
    xcb_connection_t* connection = connectionOf(window);
    if (!connection || !windowManagerIs(connection, "Openbox")) return;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    // WM_HINTS: flags, input, initial state, icon pixmap, icon window, icon x,
    // icon y, icon mask, window group. Qt's own hints are kept; Qt rewrites
    // the property only by reading and changing it, so the group stays.
    constexpr std::uint32_t kWindowGroupHint = 1u << 6;
    constexpr std::size_t kWords = 9, kGroup = 8;
    std::uint32_t hints[kWords] = {};
    const std::string old = property(connection, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, kWords);
    std::memcpy(hints, old.data(), std::min(old.size(), sizeof hints));
    hints[0] |= kWindowGroupHint;
    hints[kGroup] = id;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, kWords, hints);
    xcb_flush(connection);
#else
    (void)window;
#endif
}

}  // namespace platform::detail
