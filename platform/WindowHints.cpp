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

#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace platform::detail {

#if defined(ZELVORA_HAVE_XCB) && QT_CONFIG(xcb)
namespace {

// The name the running window manager gives itself.
template <class Intern>
bool windowManagerIs(xcb_connection_t* connection, const Intern& intern, const std::string& wanted) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return false;
    static const xcb_atom_t check = intern("_NET_SUPPORTING_WM_CHECK");
    static const xcb_atom_t nameAtom = intern("_NET_WM_NAME");
    static const xcb_atom_t utf8 = intern("UTF8_STRING");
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
    const std::string child = property(screen->root, check, XCB_ATOM_WINDOW);
    if (child.size() < sizeof(xcb_window_t)) return false;
    xcb_window_t manager = 0;
    std::memcpy(&manager, child.data(), sizeof manager);
    return property(manager, nameAtom, utf8) == wanted;
}

}  // namespace
#endif

void offerCaptionOnly(QWidget* window) {
#if defined(ZELVORA_HAVE_XCB) && QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window) return;
    xcb_connection_t* connection = x11->connection();
    if (!connection) return;
    const auto intern = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    static const xcb_atom_t atom = intern("_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE) return;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    if (windowManagerIs(connection, intern, "Openbox")) {
        // Openbox reads no Motif functions: a normal window always offers
        // minimise and full screen there. A toolbar keeps its title bar and
        // offers neither.
        static const xcb_atom_t type = intern("_NET_WM_WINDOW_TYPE");
        static const xcb_atom_t toolbar = intern("_NET_WM_WINDOW_TYPE_TOOLBAR");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, type, XCB_ATOM_ATOM, 32, 1, &toolbar);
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
