// The forms on Wayland alone (no X server at hand): one window, the
// background's, holds every other form at its place, over the background; a
// modal form takes the input from the forms under it, the keyboard goes back
// where it was when a form is left, and a close request of the window is the
// front form's. tests/program/wayland.sh runs the first of these tests under a
// headless weston, where the platform puts the forms in one window itself;
// here the tests ask for it on the offscreen platform.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calculators/growth/CalcInpt.h"
#include "calculators/growth/YearEnd.h"
#include "platform/Forms.h"
#include "platform/Program.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/SharedState.h"
#include "support/Fixture.h"
#include "support/FormDriving.h"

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

// The top-level windows on the screen, by the names of their forms.
std::set<std::string> visibleWindows() {
    std::set<std::string> names;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) names.insert(window->objectName().toStdString());
    return names;
}

// The forms shown inside the window, by their names.
std::set<std::string> formsInside(const QWidget* background) {
    std::set<std::string> names;
    for (const QWidget* child : background->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->objectName().isEmpty()) names.insert(child->objectName().toStdString());
    return names;
}

int pixels(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

// The name of the form holding the keyboard ("" none).
std::string formWithTheKeyboard() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w->parentWidget() && w->parentWidget()->isWindow() && !w->objectName().isEmpty() && !w->isWindow())
            return w->objectName().toStdString();
    return "";
}

class OneWindowTest : public ::testing::Test, public zeltest::ProgramFixture {
protected:
    void SetUp() override {
        platform::setFormsInOneWindow(true);
        start();
        settle();
    }
    void TearDown() override { platform::setFormsInOneWindow(false); }
    QWidget* window(const std::string& name) { return platform::widgetOf(app->load(name).form()); }
    QWidget* background() { return window(zel::forms::bakgnd); }
    // A key as the window system gives it to the one window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(background()->windowHandle(), key, modifiers);
        settle();
    }
    // A click on the control where it shows in the window.
    void click(const char* form, const char* control) {
        QWidget* widget = platform::widgetOf(*app->load(form).form().control(control));
        const QPoint at = widget->mapTo(background(), widget->rect().center());
        QTest::mouseClick(background()->windowHandle(), Qt::LeftButton, {}, at);
        settle();
    }
};

TEST_F(OneWindowTest, EveryFormStandsInsideTheBackgroundAtItsPlace) {
    QWidget* back = background();
    ASSERT_TRUE(back->isWindow());
    ASSERT_TRUE(back->isVisible());
    const std::set<std::string> atStart = visibleWindows();
    EXPECT_EQ(atStart, std::set<std::string>{zel::forms::bakgnd});
    EXPECT_EQ(formsInside(back), std::set<std::string>{zel::forms::mainmenu});
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(back);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);

    app->state.FormMode = 1;
    for (const std::string& name : app->formNames()) {
        if (name == zel::forms::bakgnd) continue;
        SCOPED_TRACE(name);
        if (name == zel::forms::Graphics) app->state.ChartKind = app->charts.kinds().front(), app->state.ResultRows = 1;
        app->show(name);
        settle();
        const platform::Form& form = app->load(name).form();
        QWidget* inside = window(name);
        EXPECT_TRUE(inside->isVisible());
        EXPECT_FALSE(inside->isWindow());
        EXPECT_EQ(inside->parentWidget(), back);
        // Nothing of its own on the screen: the window is still the only one.
        EXPECT_EQ(visibleWindows(), atStart);
        const QPoint place(pixels(form.left()) - pixels(platform::kMainFormPlace.left),
                           pixels(form.top()) - pixels(platform::kMainFormPlace.top));
        const QImage shown = back->grab().toImage();
        zeltest::keepPicture(back, std::string("one-window-") + name);
        if (form.left() == platform::kMainFormPlace.left && form.top() == platform::kMainFormPlace.top &&
            form.width() == platform::kMainFormPlace.width && form.height() == platform::kMainFormPlace.height) {
            // A form at the background's place fills the window, which bears its caption.
            EXPECT_EQ(inside->geometry(), back->rect());
            EXPECT_EQ(back->windowTitle().toStdString(), form.caption());
        } else {
            // A smaller one stands at its place under a border and caption bar of its own, over the form it
            // came from, whose caption the window keeps.
            EXPECT_EQ(inside->pos(), place + QPoint(3, 21));
            const QColor bar = shown.pixelColor(place + QPoint(6, 6));
            EXPECT_TRUE(bar == QColor(0, 0, 128) || bar == QColor(128, 128, 128)) << bar.name().toStdString();
            EXPECT_EQ(back->windowTitle().toStdString(), app->load(zel::forms::mainmenu).form().caption());
        }
        // A screen reader reads it as a dialog named by its caption (as it is spoken: no blanks around it, none
        // doubled), inside the program's frame, and nothing else on the frame but the forms.
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(inside);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->role(), QAccessible::Dialog);
        EXPECT_EQ(dialog->text(QAccessible::Name), QString::fromStdString(form.caption()).simplified());
        EXPECT_EQ(dialog->parent(), frame);
        EXPECT_GE(frame->indexOfChild(dialog), 0);
        for (int i = 0; i < frame->childCount(); ++i)
            EXPECT_TRUE(frame->child(i)->role() == QAccessible::Dialog || frame->child(i)->state().invisible) << i;
        app->unload(name);
        settle();
        app->show(zel::forms::mainmenu);
        settle();
    }
    EXPECT_EQ(visibleWindows(), atStart);
    EXPECT_EQ(formsInside(back), std::set<std::string>{zel::forms::mainmenu});
}

TEST_F(OneWindowTest, AModalFormTakesTheInputFromTheFormsUnderIt) {
    press(Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(formsInside(background()), std::set<std::string>{zel::forms::CalcInpt});
    EXPECT_EQ(formWithTheKeyboard(), zel::forms::CalcInpt);
    press(Qt::Key_Y, Qt::AltModifier);
    ASSERT_TRUE(app->isLoaded(zel::forms::Calcyear));
    EXPECT_EQ(formWithTheKeyboard(), zel::forms::Calcyear);
    QWidget* year = platform::widgetOf(*app->load(zel::forms::CalcInpt).form().control("SmalSav"));

    // Under the year helper the calculator takes no click, and the helper's own Exit is Alt+X's.
    const QWidget* exit = platform::widgetOf(*app->load(zel::forms::CalcInpt).form().control("ExitButton"));
    ASSERT_FALSE(window(zel::forms::Calcyear)->geometry().contains(exit->mapTo(background(), exit->rect().center())));
    click(zel::forms::CalcInpt, "ExitButton");
    EXPECT_TRUE(app->isLoaded(zel::forms::CalcInpt));
    EXPECT_TRUE(app->isLoaded(zel::forms::Calcyear));
    press(Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(app->isLoaded(zel::forms::Calcyear));
    ASSERT_TRUE(app->isLoaded(zel::forms::CalcInpt));
    // The keyboard is back on the calculator, on the button that opened the helper.
    EXPECT_EQ(QApplication::focusWidget(), year);

    click(zel::forms::CalcInpt, "ExitButton");
    EXPECT_FALSE(app->isLoaded(zel::forms::CalcInpt));
    EXPECT_EQ(formsInside(background()), std::set<std::string>{zel::forms::mainmenu});
    EXPECT_EQ(formWithTheKeyboard(), zel::forms::mainmenu);
}

// The options the year helper frames with a label are a group of its own dialog, not of the window around it.
TEST_F(OneWindowTest, TheOptionsInsideALabelAreAGroupOfTheirForm) {
    press(Qt::Key_I, Qt::AltModifier);
    press(Qt::Key_Y, Qt::AltModifier);
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(window(zel::forms::Calcyear));
    const platform::Control* option = app->load(zel::forms::Calcyear).form().control("Option1");
    ASSERT_NE(option, nullptr);
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(platform::widgetOf(*option))->parent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->parent(), dialog);
    EXPECT_GE(dialog->indexOfChild(group), 0);
}

TEST_F(OneWindowTest, ACloseRequestOfTheWindowIsTheFormInFront) {
    struct Case {
        const char* name;
        std::vector<Qt::Key> altKeys;  // from the main menu
        std::set<std::string> afterClose;
    };
    const std::vector<Case> cases = {
        {"the calculator leaves to the main menu", {Qt::Key_I}, {zel::forms::mainmenu}},
        {"the year helper leaves, the calculator stays", {Qt::Key_I, Qt::Key_Y}, {zel::forms::CalcInpt}},
        {"the database menu leaves to the main menu", {Qt::Key_Z}, {zel::forms::mainmenu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Qt::Key key : c.altKeys) press(key, Qt::AltModifier);
        background()->close();
        settle();
        EXPECT_TRUE(background()->isVisible());
        EXPECT_EQ(formsInside(background()), c.afterClose);
        // Back to the main menu for the next case.
        for (int i = 0; i < 3 && formsInside(background()) != std::set<std::string>{zel::forms::mainmenu}; ++i) {
            background()->close();
            settle();
        }
        ASSERT_EQ(formsInside(background()), std::set<std::string>{zel::forms::mainmenu});
    }
    // On the main menu it ends the run, as Exit Program does.
    background()->close();
    settle();
    EXPECT_FALSE(background()->isVisible());
}

TEST_F(OneWindowTest, TheFormsInsideOutliveTheBackgroundGoingFirst) {
    press(Qt::Key_Z, Qt::AltModifier);
    ASSERT_TRUE(app->isLoaded(zel::forms::Trendmenu));
    // The forms go in the order of their names: the background before the database menu inside it, which is
    // then still whole, to be taken down by its own form.
    app.reset();
    settle();
}

// Bare forms inside a background of their own.
class OneWindowFormsTest : public ::testing::Test {
protected:
    OneWindowFormsTest() {
        platform::setFormsInOneWindow(true);
        back.move(platform::kMainFormPlace);
        back.setBackColor(platform::kBlue);
        back.setStaysBehind(true);
        back.show();
        front.move(2880, 1650, 3750, 3780);
        for (platform::Form* form : {&under, &front}) {
            if (form == &under) form->move(platform::kMainFormPlace);
            for (const char* box : {"Box1", "Box2"}) {
                platform::TextBox& added = form->addTextBox(box);
                added.move(form == &under ? 300 : 120, box[3] == '1' ? 300 : 900, 1500, 300);
                added.onLostFocus = [this, form, box] { lostFocus.push_back(form->name() + "." + box); };
            }
        }
    }
    ~OneWindowFormsTest() override {
        front.hide();
        under.hide();
        platform::setFormsInOneWindow(false);
    }
    static QWidget* widget(platform::Form& form, const char* control) {
        return platform::widgetOf(*form.control(control));
    }
    platform::Form back{"Background"};
    platform::Form under{"Under"};
    platform::Form front{"Front"};
    std::vector<std::string> lostFocus;
};

TEST_F(OneWindowFormsTest, AFormWithoutAColourOfItsOwnIsNotSeeThrough) {
    under.show();
    zeltest::ProgramFixture::settle();
    EXPECT_EQ(platform::widgetOf(back)->grab().toImage().pixelColor(pixels(4000), pixels(4000)),
              QApplication::palette().color(QPalette::Window));
}

TEST_F(OneWindowFormsTest, TheKeyboardWaitsForAFormToComeToTheFrontAndComesBackWhereItWas) {
    under.show();
    zeltest::ProgramFixture::settle();
    under.control("Box1")->setFocus();
    front.show();
    zeltest::ProgramFixture::settle();
    front.control("Box2")->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), widget(front, "Box2"));
    // A form under the front one given the focus keeps it for its turn, as a window that is not active does.
    under.control("Box2")->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), widget(front, "Box2"));
    lostFocus.clear();
    // The front form goes: the one under it has the keyboard, where it was told, and no box lost the focus to
    // another box of its own form.
    front.hide();
    zeltest::ProgramFixture::settle();
    EXPECT_EQ(QApplication::focusWidget(), widget(under, "Box2"));
    EXPECT_EQ(lostFocus, std::vector<std::string>{});
    // Shown again, the front form has it where it had it.
    front.show();
    zeltest::ProgramFixture::settle();
    EXPECT_EQ(QApplication::focusWidget(), widget(front, "Box2"));
}

}  // namespace
