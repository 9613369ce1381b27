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

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#endif

namespace platform::detail {

#if defined(ZELVORA_HAVE_XCB) && QT_CONFIG(xcb)
namespace {

// The name the running window manager gives itself. The manager's window is
// asked each time, so that a manager that replaced another is seen; its name
// is asked only when that window is new.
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

bool windowManagerIs(xcb_connection_t* connection, const Atoms& atoms, const std::string& wanted) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return false;
    const auto property = [connection](xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        std::string value;
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, 64), nullptr);
        if (reply) {
            const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
            value.assign(data, data + xcb_get_property_value_length(reply));
        }
        std::free(reply);
        return value;
    };
    static xcb_window_t knownManager = XCB_WINDOW_NONE;
    static std::string knownName;
    const std::string child = property(screen->root, atoms.check, XCB_ATOM_WINDOW);
    if (child.size() < sizeof(xcb_window_t)) return false;
    xcb_window_t manager = 0;
    std::memcpy(&manager, child.data(), sizeof manager);
    if (manager != knownManager) {
        knownName = property(manager, atoms.name, atoms.utf8);
        knownManager = manager;
    }
    return knownName == wanted;
}

}  // namespace
#endif

void offerCaptionOnly(QWidget* window) {
#if defined(ZELVORA_HAVE_XCB) && QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window) return;
    xcb_connection_t* connection = x11->connection();
    if (!connection) return;
    const Atoms& atoms = atomsOf(connection);
    const xcb_atom_t atom = atoms.motifHints;
    if (atom == XCB_ATOM_NONE) return;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    if (windowManagerIs(connection, atoms, "Openbox")) {
        // Openbox reads no Motif functions: a normal window always offers
        // minimise and full screen there. A toolbar keeps its title bar and
        // offers neither.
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

}  // namespace platform::detail
