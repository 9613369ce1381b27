// The forms on Wayland alone (no X server at hand): every form stands as a
// child of the window it comes from, so that the compositor keeps it over that
// window and over the background, and none is left on the screen once it is
// left. tests/program/wayland.sh runs this program under a headless weston;
// on any other platform it is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Program.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/SharedState.h"
#include "support/Fixture.h"

namespace {

// The platform the program asks for, from its environment and arguments.
TEST(PlatformChoice, AWaylandSessionWithAnXServerAtHandRunsOnXUnlessTheUserChose) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::vector<std::string> arguments;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Wayland session with XWayland", {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}}, {}, "xcb"},
        {"a Wayland socket with XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, {}, "xcb"},
        {"Wayland alone", {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, ""},
        {"an X session", {{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}}, {}, ""},
        {"the user's platform is kept",
         {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}},
         {},
         ""},
        {"so is the user's argument",
         {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":0"}},
         {"zelvora", "-platform", "wayland"},
         ""},
        {"nothing known", {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lookup = [&c](const std::string& name) {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::string() : found->second;
        };
        EXPECT_EQ(platform::preferredPlatform(c.arguments, lookup), c.expected);
    }
}

std::set<std::string> visibleWindows() {
    std::set<std::string> names;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) names.insert(window->objectName().toStdString());
    return names;
}

TEST(WaylandAlone, EveryFormStandsOverTheWindowItComesFromAndNoneIsLeftBehind) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        GTEST_SKIP() << "runs under a Wayland compositor (tests/program/wayland.sh)";
    zeltest::ProgramFixture fixture;
    fixture.start();
    zel::App& app = *fixture.app;
    QWidget* background = platform::widgetOf(app.load(zel::forms::bakgnd).form());
    QWidget* menu = platform::widgetOf(app.load(zel::forms::mainmenu).form());
    ASSERT_TRUE(background->isVisible());
    ASSERT_TRUE(menu->isVisible());
    // The background stands for itself; the menu over it.
    EXPECT_EQ(background->windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(menu->windowHandle()->transientParent(), background->windowHandle());
    const std::set<std::string> atStart = visibleWindows();

    app.state.FormMode = 1;
    for (const std::string& name : app.formNames()) {
        if (name == zel::forms::bakgnd || name == zel::forms::mainmenu) continue;
        SCOPED_TRACE(name);
        if (name == zel::forms::Graphics) app.state.ChartKind = app.charts.kinds().front(), app.state.ResultRows = 1;
        app.show(name);
        fixture.settle();
        QWidget* window = platform::widgetOf(app.load(name).form());
        EXPECT_TRUE(window->isVisible());
        // A child of a window of ours that is on the screen.
        QWindow* parent = window->windowHandle()->transientParent();
        ASSERT_NE(parent, nullptr);
        EXPECT_TRUE(parent->isVisible());
        app.unload(name);
        fixture.settle();
        app.show(zel::forms::mainmenu);
        fixture.settle();
    }
    EXPECT_EQ(visibleWindows(), atStart);
}

}  // namespace
