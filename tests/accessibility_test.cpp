// What a screen reader is told of the forms, read back through Qt's
// accessibility interfaces as an assistive technology reads them: a list
// box's name and value, a chart's name and description, the option buttons
// of a frame as one group, the role of each form's window, the label each
// box is labelled by, the averages sheet's figures reached by Tab, the grid's
// cells, and names on every form as they are spoken, without padding.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calculators/growth/CalcInpt.h"
#include "calculators/growth/Calcyear.h"
#include "calculators/growth/YearEnd.h"
#include "platform/Chart.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/SymbolFonts.h"
#include "support/Fixture.h"
#include "support/TrendModel.h"
#include "trend/Averatios.h"
#include "trend/Dbase.h"

using namespace zel;

namespace {

// Qt keeps and owns the interface, so callers must not delete it. A missing one is recorded as a
// failure but still returned as null, because a fatal assertion cannot be used in a function that
// returns a value; callers check before they dereference.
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

// The whole text of a cell as its text interface reads it, which is what a reader's caret reads.
std::string textThrough(QAccessibleInterface* accessible) {
    QAccessibleTextInterface* text = accessible ? accessible->textInterface() : nullptr;
    return text ? text->text(0, text->characterCount()).toStdString() : "(no text interface)";
}

// The interfaces the accessible is in the relation with.
std::vector<QAccessibleInterface*> related(QAccessibleInterface* accessible, QAccessible::Relation relation) {
    std::vector<QAccessibleInterface*> others;
    if (accessible == nullptr) return others;
    for (const auto& [other, kind] : accessible->relations(relation))
        if (kind == relation) others.push_back(other);
    return others;
}

bool holds(const std::vector<QAccessibleInterface*>& all, QAccessibleInterface* one) {
    return std::find(all.begin(), all.end(), one) != all.end();
}

// Where the texts a reader hears under the accessible carry blanks at their ends or runs of blanks: the blanks
// that line a caption or a figure up on screen. A table is looked at in its first cells only.
void findPadding(QAccessibleInterface* accessible, const std::string& where, std::vector<std::string>& faults) {
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Value}) {
        const QString text = accessible->text(kind);
        if (text != text.simplified())
            faults.push_back(where + (kind == QAccessible::Name ? " name \"" : " value \"") + text.toStdString() + '"');
    }
    const int count = accessible->tableInterface() ? std::min(accessible->childCount(), 40) : accessible->childCount();
    for (int i = 0; i < count; ++i)
        if (QAccessibleInterface* child = accessible->child(i))
            findPadding(child, where + '/' + textOf(child, QAccessible::Name), faults);
}

class AccessibilityTest : public ::testing::Test, public zeltest::ProgramFixture {
protected:
    // The form shown and active, so that the keyboard reaches it.
    void showActive(const char* name) {
        app->show(name);
        QApplication::setActiveWindow(platform::widgetOf(app->get<FormModule>(name).form()));
        QApplication::processEvents();
    }
};

TEST_F(AccessibilityTest, AListBoxIsReadByItsLabelAndItsFigureIsItsValue) {
    app->state.FormMode = 1;
    app->state.CurrencySymbol = "$";
    app->show(forms::CalcInpt);
    CalcInpt& growth = app->get<CalcInpt>(forms::CalcInpt);
    const struct {
        platform::ComboBox& box;
        const char* name;
        const char* value;
    } cases[] = {
        {growth.InLumpInv, "Amount of Lump Sum Invested at Start.", "$.00"},
        {growth.InRate, "Annual Interest/Growth Rate (%).", "20.00%"},
        {growth.InTerm, "Time in Years.", "25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.name());
        QAccessibleInterface* box = accessibleOf(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->role(), QAccessible::ComboBox);
        EXPECT_EQ(textOf(box, QAccessible::Name), c.name);
        // The value is the figure as it is read, without the blanks that right-justify it in the box.
        EXPECT_EQ(textOf(box, QAccessible::Value), c.value);
        EXPECT_NE(c.box.text(), c.value);
        QAccessibleActionInterface* actions = box->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }
    // A new figure is the new value; the name stays.
    growth.InTerm.setText("  12");
    EXPECT_EQ(textOf(accessibleOf(growth.InTerm), QAccessible::Value), "12");
    EXPECT_EQ(textOf(accessibleOf(growth.InTerm), QAccessible::Name), "Time in Years.");
}

TEST_F(AccessibilityTest, AChartIsNamedByItsTitleAndDescribedByItsBars) {
    platform::Form form("Charts");
    form.setCaption("Charts");
    form.move(0, 0, 6000, 4000);
    platform::Chart& chart = form.addChart("Graph1");
    chart.move(0, 0, 6000, 4000);
    // The cases cover the wording rules. One fractional value gives both figures two decimals, so
    // 12000 reads "12,000.00" beside -250.50, while whole values read plainly as 10 and 40. Blanks
    // around and inside a title are reduced to single ones between words, an empty title falls
    // back to "Bar chart", and a single value gives "1 bar".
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
        // One chart serves all the cases, so each starts again at point 1 and sets its own point
        // count, going from three bars to four and then to one. A bar left over from the case
        // before would change the count or the extremes in the description.
        chart.setCurrentPoint(1);
        chart.setPointCount(static_cast<int>(c.values.size()));
        chart.setTitle(c.title);
        chart.setAutoAdvance(1);
        // With auto-advance on, each value moves the chart to its next point: 1500 goes to point
        // 1, -250.5 to point 2 and 12000 to point 3.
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
        // The role filter lets the frame hold other children, while the comparison below still
        // fixes the number, names and order of the options.
        QAccessibleInterface* child = group->child(i);
        if (child && child->role() == QAccessible::RadioButton) options.push_back(textOf(child, QAccessible::Name));
    }
    EXPECT_EQ(options, (std::vector<std::string>{"Standard Printer Font", "Courier New 11 Point Font"}));
    for (platform::OptionButton* option : {&settings.Option1, &settings.Option2}) {
        // Compares interface pointers, so the way up from an option must end at the very object
        // that was queried for the frame, not at an equal one.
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

    // The group is reached upwards from an option here; the loops below then check the same links
    // downwards from the group and from the window.
    QAccessibleInterface* group = accessibleOf(year.Option1)->parent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(textOf(group, QAccessible::Name), "Invested");
    EXPECT_EQ(group->parent(), window);
    // Fatal on a mismatch, because the code below takes children 0 to 2 and dereferences some of
    // them without a null check.
    ASSERT_EQ(group->childCount(), 3);
    const std::vector<platform::OptionButton*> options = {&year.Option1, &year.Option2, &year.Option3};
    const char* names[] = {"Monthly", "Quarterly", "Semiannually"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        QAccessibleInterface* option = accessibleOf(*options[static_cast<std::size_t>(i)]);
        EXPECT_EQ(group->child(i), option);
        // child() and indexOfChild() must be inverses, or a reader stepping between siblings would
        // lose its place.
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
        // An option that is also a direct child of the window would be read twice, once there and
        // once inside the group.
        EXPECT_NE(child->role(), QAccessible::RadioButton);
        if (child == group) ++groups;
    }
    EXPECT_EQ(groups, 1);

    // Checking an option through the group selects it, as a click does.
    QAccessibleInterface* quarterly = group->child(1);
    ASSERT_NE(quarterly->actionInterface(), nullptr);
    // The action goes in through the accessibility interface, and the result is read both from the
    // form's control and from the accessible state, so the two cannot drift apart unnoticed.
    quarterly->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(year.Option2.value());
    EXPECT_TRUE(quarterly->state().checked);
    // Child 0 is "Monthly"; it must be unchecked once "Quarterly" is chosen, as the options
    // exclude one another.
    EXPECT_FALSE(group->child(0)->state().checked);
}

TEST_F(AccessibilityTest, EachFormIsADialogAndTheBackgroundTheProgramsFrame) {
    // Must come first: this test looks up the main menu and the background form below without
    // showing either itself.
    start();
    app->state.FormMode = 1;
    app->show(forms::CalcInpt);
    for (const char* name : {forms::mainmenu, forms::CalcInpt}) {
        SCOPED_TRACE(name);
        // The base type FormModule is enough, since the loop needs just form(); that lets one body
        // serve forms of different classes.
        QAccessibleInterface* window = accessibleOf(platform::widgetOf(app->get<FormModule>(name).form()));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->role(), QAccessible::Dialog);
        // Compared with the form's current caption rather than a fixed text, so rewording a
        // caption does not break this test.
        EXPECT_EQ(textOf(window, QAccessible::Name), app->get<FormModule>(name).form().caption());
    }
    QAccessibleInterface* background = accessibleOf(platform::widgetOf(app->get<FormModule>(forms::bakgnd).form()));
    ASSERT_NE(background, nullptr);
    // The background form is told apart by its role: a plain window, where the two forms above are
    // dialogs.
    EXPECT_EQ(background->role(), QAccessible::Window);
}

TEST_F(AccessibilityTest, EachBoxAndItsLineAreLabelledByTheLabelThatNamesThem) {
    app->state.FormMode = 1;
    app->show(forms::CalcInpt);
    CalcInpt& growth = app->get<CalcInpt>(forms::CalcInpt);
    const struct {
        platform::ComboBox& box;
        platform::Label& label;
        const char* name;
    } cases[] = {
        {growth.InLumpInv, growth.Label1, "Amount of Lump Sum Invested at Start."},
        {growth.InInvest, growth.Label2, "Annual Amount Invested each Year."},
        {growth.InIncrRate, growth.Label3, "Increase the annual Investment rate(%) by"},
        {growth.InRate, growth.Label4, "Annual Interest/Growth Rate (%)."},
        {growth.InTerm, growth.Label5, "Time in Years."},
        {growth.inInflatRate, growth.Label8, "Adjust for Annual Inflation Rate (%)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.name());
        QAccessibleInterface* label = accessibleOf(c.label);
        QAccessibleInterface* box = accessibleOf(c.box);
        auto* combo = qobject_cast<QComboBox*>(platform::widgetOf(c.box));
        ASSERT_NE(combo, nullptr);
        QAccessibleInterface* line = accessibleOf(combo->lineEdit());
        // Following the relation, a reader hears the name the box is read by.
        EXPECT_EQ(textOf(label, QAccessible::Name), c.name);
        EXPECT_EQ(related(box, QAccessible::Label), std::vector<QAccessibleInterface*>{label});
        EXPECT_EQ(related(line, QAccessible::Label), std::vector<QAccessibleInterface*>{label});
        const std::vector<QAccessibleInterface*> named = related(label, QAccessible::Labelled);
        EXPECT_EQ(named.size(), 2u);
        EXPECT_TRUE(holds(named, box));
        EXPECT_TRUE(holds(named, line));
    }
    // The results and the help have no label: named by the form, labelled by nothing.
    EXPECT_TRUE(related(accessibleOf(growth.Grid1), QAccessible::Label).empty());
    EXPECT_TRUE(related(accessibleOf(growth.Label6), QAccessible::Labelled).empty());
}

// The sheet's figures follow the buttons and the check box in the Tab order, as they are read: the left block from
// the top, then the right block; a figure that shows nothing is passed by. Each reads its figure and is labelled by
// the caption on its left.
TEST_F(AccessibilityTest, TheSheetsFiguresAreReachedByTabEachLabelledByItsCaption) {
    zeltest::loadModel(app->state, zeltest::numbers({20, 18, 19, 17, 16, 15, 14, 13, 12}),
                       {{values::Cell(std::int16_t{1995}), values::Cell(2.0)}}, 8);
    app->state.CurrencySymbol = "$";
    showActive(forms::Averatios);
    Averatios& sheet = app->get<Averatios>(forms::Averatios);
    ASSERT_TRUE(sheet.ExitBut.hasFocus());
    for (platform::Control* next :
         std::vector<platform::Control*>{&sheet.Print1, &sheet.ShowSheet, &sheet.Graphshow, &sheet.WeekPoints}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(next->hasFocus()) << next->name();
    }
    // The check box took its caption after the form was named: it is read by it, not by the heading above it.
    EXPECT_EQ(textOf(accessibleOf(sheet.WeekPoints), QAccessible::Name), "Change to Data Values");
    EXPECT_TRUE(related(accessibleOf(sheet.WeekPoints), QAccessible::Label).empty());
    const struct {
        platform::Label& figure;
        const char* text;
        platform::Label& caption;
        const char* captionText;
    } stops[] = {
        {sheet.Label11, "19.00", sheet.Label4, "2 Weeks"},
        {sheet.Label12, "18.50", sheet.Label5, "4 Weeks"},
        {sheet.Label13, "17.50", sheet.Label6, "6 Weeks"},
        {sheet.Label14, "16.50", sheet.Label7, "8 Weeks"},
        {sheet.Label15, ".00", sheet.Label8, "26 Weeks"},
        {sheet.Label35, ".00", sheet.Label34, "52 Weeks"},
        {sheet.Label29, ".00", sheet.Label28, "104 Weeks"},
        {sheet.Label53, "16.00", sheet.Label52, "9 Weeks (All)"},
        {sheet.Label16, "Upswing", sheet.Label9, "Market Direction"},
        {sheet.Label41, "20.00", sheet.Label40, "Last Data Value"},
        {sheet.Label37, ".00%", sheet.Label36, "High and Last Data Value"},
        {sheet.Label38, "66.67%", sheet.Label45, "Low and Last Data Value"},
        {sheet.Label19, "20.00", sheet.Label18, "High Value from all Data"},
        {sheet.Label20, "12.00", sheet.Label3, "Low Value from all Data"},
        {sheet.Label27, "66.67%", sheet.Label26, "Difference ="},
        {sheet.Label43, "$2.00", sheet.Label42, "Annual Earnings 1995"},
        // No earnings before 1995: the four changes show nothing and are passed by.
        {sheet.Label22, "10.00", sheet.Label21, "Price/Earnings Ratio"},
        {sheet.Label17, "-20.00%", sheet.Label10, "Risk at 8 times Earnings"},
        {sheet.Label50, "16.00", sheet.Label49, "Could Drop to:"},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.figure.name());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(stop.figure.hasFocus());
        QAccessibleInterface* figure = accessibleOf(stop.figure);
        QAccessibleInterface* caption = accessibleOf(stop.caption);
        EXPECT_EQ(figure->role(), QAccessible::StaticText);
        EXPECT_TRUE(figure->state().focused);
        EXPECT_EQ(textOf(figure, QAccessible::Name), stop.text);
        EXPECT_EQ(related(figure, QAccessible::Label), std::vector<QAccessibleInterface*>{caption});
        EXPECT_EQ(related(caption, QAccessible::Labelled), std::vector<QAccessibleInterface*>{figure});
        EXPECT_EQ(textOf(caption, QAccessible::Name), stop.captionText);
    }
    // Round to the buttons again; a click leaves a figure alone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(sheet.ExitBut.hasFocus());
    QTest::mouseClick(platform::widgetOf(sheet.Label11), Qt::LeftButton);
    EXPECT_TRUE(sheet.ExitBut.hasFocus());
}

// Grid cells are read without the blanks that line their figures up, by their names and through their text
// interfaces alike, and the first cell of an empty grid, where the focus lands, says that it is empty.
TEST_F(AccessibilityTest, GridCellsReadTheirTextsAndAnEmptyGridSaysSo) {
    app->state.FormMode = 1;
    showActive(forms::CalcInpt);
    CalcInpt& growth = app->get<CalcInpt>(forms::CalcInpt);
    QAccessibleInterface* grid = accessibleOf(growth.Grid1);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->tableInterface(), nullptr);
    EXPECT_EQ(textOf(grid, QAccessible::Name), "Results");
    platform::widgetOf(growth.Grid1)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QAccessibleInterface* landed = grid->focusChild();
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(textOf(landed, QAccessible::Name), "The table is empty");
    EXPECT_EQ(textThrough(landed), "The table is empty");
    EXPECT_EQ(landed, grid->tableInterface()->cellAt(0, 0));
    EXPECT_EQ(textOf(grid->tableInterface()->cellAt(0, 1), QAccessible::Name), "");
    EXPECT_EQ(textThrough(grid->tableInterface()->cellAt(0, 1)), "");

    // The entry form's records: the number and the value right-justified by blanks.
    app->show(forms::Trendmenu);
    zeltest::loadModel(app->state, zeltest::numbers({13.26, 1234.5}));
    app->show(forms::Dbase);
    Dbase& entry = app->get<Dbase>(forms::Dbase);
    entry.RefreshEntryForm();
    const platform::Grid& records = entry.Grid8;
    ASSERT_EQ(records.textAt(1, 0), "     1");
    ASSERT_EQ(records.textAt(1, 2), "        13.26");
    QAccessibleTableInterface* table = accessibleOf(records)->tableInterface();
    ASSERT_NE(table, nullptr);
    const struct {
        int row, col;
        const char* name;
    } cells[] = {{1, 0, "1"}, {1, 2, "13.26"}, {2, 0, "2"}, {2, 2, "1,234.50"}, {3, 2, ""}};
    for (const auto& c : cells) {
        SCOPED_TRACE(records.textAt(c.row, c.col));
        EXPECT_EQ(textOf(table->cellAt(c.row - 1, c.col), QAccessible::Name), c.name);
        EXPECT_EQ(textThrough(table->cellAt(c.row - 1, c.col)), c.name);
    }
    // The titles, the table's column headers.
    std::vector<std::string> titles, titlesRead;
    QAccessibleInterface* recordsGrid = accessibleOf(records);
    for (int i = 0; i < recordsGrid->childCount() && titles.size() < 3; ++i)
        if (QAccessibleInterface* child = recordsGrid->child(i); child && child->role() == QAccessible::ColumnHeader) {
            titles.push_back(textOf(child, QAccessible::Name));
            titlesRead.push_back(textThrough(child));
        }
    EXPECT_EQ(titles, (std::vector<std::string>{"Record", "Date", "Data Value"}));
    EXPECT_EQ(titlesRead, titles);
}

// The text a reader's caret walks in a cell: read only and read from its start, by character, word, line or whole.
TEST_F(AccessibilityTest, ACellsTextIsReadOnlyAndWalkedByCharacterWordAndLine) {
    app->state.FormMode = 1;
    app->show(forms::CalcInpt);
    QAccessibleInterface* grid = accessibleOf(app->get<CalcInpt>(forms::CalcInpt).Grid1);
    ASSERT_NE(grid, nullptr);
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(0, 0);
    ASSERT_NE(cell, nullptr);
    QAccessibleTextInterface* text = cell->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 18);
    EXPECT_EQ(text->text(4, 9), "table");
    EXPECT_EQ(text->text(13, 99), "empty");
    EXPECT_EQ(text->text(0, -1), "The table is empty");  // to its end, as AT-SPI asks for the whole text
    EXPECT_EQ(text->cursorPosition(), 0);
    EXPECT_EQ(text->selectionCount(), 0);
    int start = -1, end = -1;
    EXPECT_EQ(text->attributes(5, &start, &end), "");
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 18));

    using Walk = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    const struct {
        const char* name;
        Walk walk;
        QAccessible::TextBoundaryType boundary;
        int offset;
        const char* text;
        int start, end;
    } walks[] = {
        {"the character at", &QAccessibleTextInterface::textAtOffset, QAccessible::CharBoundary, 4, "t", 4, 5},
        {"the character before", &QAccessibleTextInterface::textBeforeOffset, QAccessible::CharBoundary, 4, " ", 3, 4},
        {"the character after", &QAccessibleTextInterface::textAfterOffset, QAccessible::CharBoundary, 4, "a", 5, 6},
        {"the word at", &QAccessibleTextInterface::textAtOffset, QAccessible::WordBoundary, 6, "table", 4, 9},
        {"the line", &QAccessibleTextInterface::textAtOffset, QAccessible::LineBoundary, 6, "The table is empty", 0,
         18},
        {"the whole", &QAccessibleTextInterface::textAtOffset, QAccessible::NoBoundary, 6, "The table is empty", 0, 18},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.name);
        start = end = -1;
        EXPECT_EQ((text->*w.walk)(w.offset, w.boundary, &start, &end).toStdString(), w.text);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(w.start, w.end));
    }
    // The corner of the table, which no one sees, reads no text.
    ASSERT_EQ(grid->child(0)->role(), QAccessible::Pane);
    EXPECT_EQ(grid->child(0)->textInterface(), nullptr);
}

namespace {

// A grid on a form of its own, which the test changes and ends: two columns under their titles, three rows of
// figures padded as the forms pad them.
struct OwnGrid {
    std::unique_ptr<platform::Form> form = std::make_unique<platform::Form>("Cells");
    platform::Grid& grid = form->addGrid("Grid1");

    OwnGrid() {
        form->setCaption("Cells");
        form->move(0, 0, 6000, 4000);
        grid.move(0, 0, 6000, 4000);
        grid.setCols(2);
        grid.setRows(4);
        for (int col = 0; col < 2; ++col) {
            grid.setCell(0, col, "Title  " + std::to_string(col));
            for (int row = 1; row < 4; ++row) grid.setCell(row, col, "    " + std::to_string(row * 10 + col) + ".50");
        }
        form->show();
    }
};

// Every child of the grid: the same interface each time it is asked for, whose parent is the grid and whose
// index is its place; a cell or a title reads its name through its text interface too, and a cell is the table's
// cell at its row and column.
void expectOneTable(QAccessibleInterface* grid) {
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < grid->childCount(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        QAccessibleInterface* child = grid->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(grid->child(i), child);
        EXPECT_EQ(child->parent(), grid);
        EXPECT_EQ(grid->indexOfChild(child), i);
        if (child->role() == QAccessible::Cell || child->role() == QAccessible::ColumnHeader) {
            EXPECT_EQ(textThrough(child), textOf(child, QAccessible::Name));
        }
        if (QAccessibleTableCellInterface* cell = child->tableCellInterface()) {
            EXPECT_EQ(table->cellAt(cell->rowIndex(), cell->columnIndex()), child);
            EXPECT_EQ(cell->table(), grid);
        }
    }
}

}  // namespace

// Ours over Qt's cells: one interface for a cell while Qt's lives, so that its id stays the same, and gone with
// Qt's when its rows or columns go, the model is reset or the grid goes. Qt's view tells the table of each change
// while a screen reader listens; here the test tells it, as the view does.
TEST_F(AccessibilityTest, AGridsCellsStayWhileQtsLiveAndGoWithThem) {
    {
        OwnGrid own;
        QAccessibleInterface* grid = accessibleOf(own.grid);
        ASSERT_NE(grid, nullptr);
        expectOneTable(grid);
        QAccessibleTableInterface* table = grid->tableInterface();
        EXPECT_EQ(textThrough(table->cellAt(1, 1)), "21.50");
        EXPECT_EQ(textThrough(grid->child(1)), "Title 0");
        EXPECT_EQ(table->columnDescription(0).toStdString(), "Title 0");
        // The selected cells, and the cell at a point of the screen, are the table's own.
        ASSERT_TRUE(table->selectRow(1));
        const QList<QAccessibleInterface*> selected = table->selectedCells();
        EXPECT_EQ(selected, (QList<QAccessibleInterface*>{table->cellAt(1, 0), table->cellAt(1, 1)}));
        const QPoint centre = table->cellAt(2, 1)->rect().center();
        EXPECT_EQ(grid->childAt(centre.x(), centre.y()), table->cellAt(2, 1));
    }

    using Change = QAccessibleTableModelChangeEvent;
    const struct {
        const char* name;
        std::function<void(platform::Grid&)> change;
        Change::ModelChangeType type;
        int first, last;                         // the rows or columns of the model
        std::function<bool(int, int)> cellGoes;  // by the model's row and column
    } cases[] = {
        {"rows removed", [](platform::Grid& g) { g.setRows(2); }, Change::RowsRemoved, 1, 2,
         [](int row, int) { return row >= 1; }},
        {"rows added", [](platform::Grid& g) { g.setRows(6); }, Change::RowsInserted, 3, 4,
         [](int, int) { return false; }},
        {"a column removed", [](platform::Grid& g) { g.setCols(1); }, Change::ColumnsRemoved, 1, 1,
         [](int, int col) { return col == 1; }},
        {"the model reset", [](platform::Grid&) {}, Change::ModelReset, -1, -1, [](int, int) { return true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnGrid own;
        QAccessibleInterface* grid = accessibleOf(own.grid);
        ASSERT_NE(grid, nullptr);
        struct Seen {
            QAccessibleInterface* accessible;
            QAccessible::Id id;
            int row, col;  // of a cell of the body; -1 for the titles and the table's corner
        };
        std::vector<Seen> seen;
        for (int i = 0; i < grid->childCount(); ++i) {
            QAccessibleInterface* child = grid->child(i);
            QAccessibleTableCellInterface* cell = child->tableCellInterface();
            seen.push_back(
                {child, QAccessible::uniqueId(child), cell ? cell->rowIndex() : -1, cell ? cell->columnIndex() : -1});
        }

        c.change(own.grid);
        Change event(platform::widgetOf(own.grid), c.type);
        if (c.type == Change::RowsRemoved || c.type == Change::RowsInserted) {
            event.setFirstRow(c.first);
            event.setLastRow(c.last);
        } else if (c.type == Change::ColumnsRemoved) {
            event.setFirstColumn(c.first);
            event.setLastColumn(c.last);
        }
        grid->tableInterface()->modelChange(&event);
        // Which interfaces are still in the cache, asked before a new one may take the id of one that went.
        std::vector<bool> kept;
        for (const Seen& s : seen) kept.push_back(QAccessible::accessibleInterface(s.id) == s.accessible);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const Seen& s = seen[i];
            SCOPED_TRACE("child " + std::to_string(i));
            if (s.row >= 0) {
                EXPECT_EQ(kept[i], !c.cellGoes(s.row, s.col));
                if (kept[i]) {
                    EXPECT_EQ(grid->tableInterface()->cellAt(s.row, s.col), s.accessible);
                }
            } else if (kept[i]) {
                // A title kept is still the table's at its place.
                EXPECT_EQ(grid->child(grid->indexOfChild(s.accessible)), s.accessible);
            }
        }
        expectOneTable(grid);
        EXPECT_EQ(textThrough(grid->tableInterface()->cellAt(0, 0)), "10.50");

        // With the grid, every interface of its cells goes.
        std::vector<QAccessible::Id> ids;
        for (int i = 0; i < grid->childCount(); ++i) ids.push_back(QAccessible::uniqueId(grid->child(i)));
        own.form.reset();
        for (QAccessible::Id id : ids) EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << id;
    }
}

// Every form of the program, the calculators with a result and the database's with records.
TEST_F(AccessibilityTest, NoFormHasANameOrValuePaddedWithBlanks) {
    app->state.FormMode = 1;
    std::vector<std::string> faults;
    // The database's forms over the menu show records (the menu empties the database as it loads).
    const std::set<std::string> overTheDatabaseMenu = {forms::Dbase,      forms::InRecNum,   forms::FileDir,
                                                       forms::Averatios,  forms::TrendGraph, forms::PriceColumns};
    for (const std::string& name : app->formNames()) {
        SCOPED_TRACE(name);
        if (name == forms::Graphics) app->state.ChartKind = app->charts.kinds().front(), app->state.ResultRows = 1;
        if (overTheDatabaseMenu.count(name) != 0)
            zeltest::loadModel(app->state, zeltest::numbers({13.26, 14.5, 12, 11.75, 13, 12.5, 12.25, 12.75, 13.5}),
                               {{values::Cell(std::int16_t{1995}), values::Cell(1.25)},
                                {values::Cell(std::int16_t{1994}), values::Cell(1.1)}});
        app->show(name);
        settle();
        platform::Form& form = app->load(name).form();
        for (platform::Control* control : form.controls())
            if (auto* button = dynamic_cast<platform::CommandButton*>(control);
                button && button->caption() == "&Calculate")
                button->click();
        findPadding(accessibleOf(platform::widgetOf(form)), name, faults);
        app->unload(name);
        settle();
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
