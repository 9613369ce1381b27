// What a screen reader is told of the forms, read back through Qt's
// accessibility interfaces as an assistive technology reads them: a list
// box's name and value, a chart's name and description, the option buttons
// of a frame as one group, and the role of each form's window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QWidget>
#include <string>
#include <vector>

#include "calculators/growth/CalcInpt.h"
#include "calculators/growth/Calcyear.h"
#include "calculators/growth/YearEnd.h"
#include "platform/Chart.h"
#include "platform/Forms.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/SymbolFonts.h"
#include "support/Fixture.h"

using namespace zel;

namespace {

QAccessibleInterface* accessibleOf(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(accessible, nullptr);
    return accessible;
}

QAccessibleInterface* accessibleOf(const platform::Control& control) {
    return accessibleOf(platform::widgetOf(control));
}

std::string textOf(QAccessibleInterface* accessible, QAccessible::Text kind) {
    return accessible ? accessible->text(kind).toStdString() : "(no interface)";
}

class AccessibilityTest : public ::testing::Test, public zeltest::ProgramFixture {};

TEST_F(AccessibilityTest, AListBoxIsReadByItsLabelAndItsFigureIsItsValue) {
    app->state.FormMode = 1;
    app->state.CurrencySymbol = "$";
    app->show(forms::CalcInpt);
    CalcInpt& growth = app->get<CalcInpt>(forms::CalcInpt);
    const struct {
        platform::ComboBox& box;
        const char* name;
    } cases[] = {
        {growth.InLumpInv, "Amount of Lump Sum Invested at Start."},
        {growth.InRate, "Annual Interest/Growth Rate (%)."},
        {growth.InTerm, "Time in Years."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.name());
        QAccessibleInterface* box = accessibleOf(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->role(), QAccessible::ComboBox);
        EXPECT_EQ(textOf(box, QAccessible::Name), c.name);
        // The value is the figure as the box shows it, padded with blanks.
        ASSERT_FALSE(c.box.text().empty());
        EXPECT_EQ(textOf(box, QAccessible::Value), c.box.text());
        QAccessibleActionInterface* actions = box->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }
    // A new figure is the new value; the name stays.
    growth.InTerm.setText("  12");
    EXPECT_EQ(textOf(accessibleOf(growth.InTerm), QAccessible::Value), "  12");
    EXPECT_EQ(textOf(accessibleOf(growth.InTerm), QAccessible::Name), "Time in Years.");
}

TEST_F(AccessibilityTest, AChartIsNamedByItsTitleAndDescribedByItsBars) {
    platform::Form form("Charts");
    form.setCaption("Charts");
    form.move(0, 0, 6000, 4000);
    platform::Chart& chart = form.addChart("Graph1");
    chart.move(0, 0, 6000, 4000);
    const struct {
        const char* title;
        std::vector<double> values;
        const char* name;
        const char* description;
    } cases[] = {
        {"Investment value at end of each Year", {1500, -250.5, 12000}, "Investment value at end of each Year",
         "3 bars, lowest -250.50, highest 12,000.00"},
        {"  Larkmoor   Fund ", {10, 20, 30, 40}, "Larkmoor Fund", "4 bars, lowest 10, highest 40"},
        {"", {7}, "Bar chart", "1 bar, lowest 7, highest 7"},
    };
    form.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chart.setCurrentPoint(1);
        chart.setPointCount(static_cast<int>(c.values.size()));
        chart.setTitle(c.title);
        chart.setAutoAdvance(1);
        for (double v : c.values) chart.setValue(v);
        chart.draw(platform::kChartDraw);
        QAccessibleInterface* accessible = accessibleOf(chart);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Chart);
        EXPECT_EQ(textOf(accessible, QAccessible::Name), c.name);
        EXPECT_EQ(textOf(accessible, QAccessible::Description), c.description);
    }
    form.hide();
}

TEST_F(AccessibilityTest, TheOptionsOfAFrameAreAGroupNamedByItsCaption) {
    app->show(forms::SymbolFonts);
    SymbolFonts& settings = app->get<SymbolFonts>(forms::SymbolFonts);
    QAccessibleInterface* group = accessibleOf(settings.Frame1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(textOf(group, QAccessible::Name), "Change Printer Font");
    std::vector<std::string> options;
    for (int i = 0; i < group->childCount(); ++i) {
        QAccessibleInterface* child = group->child(i);
        if (child && child->role() == QAccessible::RadioButton) options.push_back(textOf(child, QAccessible::Name));
    }
    EXPECT_EQ(options, (std::vector<std::string>{"Standard Printer Font", "Courier New 11 Point Font"}));
    for (platform::OptionButton* option : {&settings.Option1, &settings.Option2}) {
        QAccessibleInterface* parent = accessibleOf(*option)->parent();
        EXPECT_EQ(parent, group) << option->name();
    }
}

// The options of the year helper stand on the form inside the label "Invested", which frames them.
TEST_F(AccessibilityTest, TheOptionsInsideALabelAreAGroupNamedByTheLabel) {
    app->state.FormMode = 1;
    app->show(forms::CalcInpt);
    app->show(forms::Calcyear);
    Calcyear& year = app->get<Calcyear>(forms::Calcyear);
    QAccessibleInterface* window = accessibleOf(platform::widgetOf(year.form()));
    ASSERT_NE(window, nullptr);

    QAccessibleInterface* group = accessibleOf(year.Option1)->parent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(textOf(group, QAccessible::Name), "Invested");
    EXPECT_EQ(group->parent(), window);
    ASSERT_EQ(group->childCount(), 3);
    const std::vector<platform::OptionButton*> options = {&year.Option1, &year.Option2, &year.Option3};
    const char* names[] = {"Monthly", "Quarterly", "Semiannually"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        QAccessibleInterface* option = accessibleOf(*options[static_cast<std::size_t>(i)]);
        EXPECT_EQ(group->child(i), option);
        EXPECT_EQ(group->indexOfChild(option), i);
        EXPECT_EQ(option->parent(), group);
        EXPECT_EQ(option->role(), QAccessible::RadioButton);
        EXPECT_EQ(textOf(option, QAccessible::Name), names[i]);
        EXPECT_TRUE(option->state().checkable);
    }

    // The window holds the group in place of the options, once, and the
    // tree reads the same from either end.
    int groups = 0;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(window->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), window);
        EXPECT_NE(child->role(), QAccessible::RadioButton);
        if (child == group) ++groups;
    }
    EXPECT_EQ(groups, 1);

    // Checking an option through the group selects it, as a click does.
    QAccessibleInterface* quarterly = group->child(1);
    ASSERT_NE(quarterly->actionInterface(), nullptr);
    quarterly->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(year.Option2.value());
    EXPECT_TRUE(quarterly->state().checked);
    EXPECT_FALSE(group->child(0)->state().checked);
}

TEST_F(AccessibilityTest, EachFormIsADialogAndTheBackgroundTheProgramsFrame) {
    start();
    app->state.FormMode = 1;
    app->show(forms::CalcInpt);
    for (const char* name : {forms::mainmenu, forms::CalcInpt}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* window = accessibleOf(platform::widgetOf(app->get<FormModule>(name).form()));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->role(), QAccessible::Dialog);
        EXPECT_EQ(textOf(window, QAccessible::Name), app->get<FormModule>(name).form().caption());
    }
    QAccessibleInterface* background = accessibleOf(platform::widgetOf(app->get<FormModule>(forms::bakgnd).form()));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->role(), QAccessible::Window);
}

}  // namespace
