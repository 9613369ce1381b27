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
