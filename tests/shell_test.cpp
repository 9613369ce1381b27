// The start-up, the main menu, the settings form and the settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/Printer.h"
#include "platform/Testing.h"
#include "shell/MainMenu.h"
#include "shell/PersonalSettings.h"
#include "shell/SymbolFonts.h"
#include "support/Fixture.h"

using namespace zel;
using zeltest::ProgramFixture;

namespace {

struct SettingsCase {
    const char* what;
    std::string content;
    bool complete;
    std::string symbol;
    int choice;
    std::string name;
};

TEST(PersonalSettingsFile, ReadsFieldsInOrderAndStopsAtTheFirstBadOne) {
    const SettingsCase cases[] = {
        {"whole line", "\"\xC2\xA3\",6,\"Ann Lee\"\r\n", true, "\xC2\xA3", 6, "Ann Lee"},
        {"empty name", "\"$\",0,\"\"\r\n", true, "$", 0, ""},
        {"empty symbol", "\"\",0,\"Bo\"\r\n", true, "", 0, "Bo"},
        {"no line end", "\"#\",6,\"Bo\"", true, "#", 6, "Bo"},
        {"unquoted fields", "  #, 6 ,Jo Smith  \r\n", true, "#", 6, "Jo Smith"},
        {"empty file", "", false, "", 0, ""},
        {"truncated after the choice", "\"E\",6", false, "E", 6, ""},
        {"truncated inside the symbol", "\"E", false, "E", 0, ""},
        {"choice not a number", "\"$\",x,\"Bo\"\r\n", false, "$", 0, ""},
        {"choice not whole", "\"$\",6.5,\"Bo\"\r\n", false, "$", 0, ""},
        {"choice too large for 16 bits", "\"$\",40000,\"Bo\"\r\n", false, "$", 0, ""},
        {"binary", std::string("\x00\x01\xff\xfe,\x02", 6), false, "", 0, ""},
    };
    for (const SettingsCase& c : cases) {
        SharedState state;
        EXPECT_EQ(readPersonalSettings(c.content, state), c.complete) << c.what;
        EXPECT_EQ(state.CurrencySymbol, c.symbol) << c.what;
        EXPECT_EQ(state.PrinterFontChoice, c.choice) << c.what;
        EXPECT_EQ(state.UserName, c.name) << c.what;
    }
}

TEST(PersonalSettingsFile, WritesOneLineThatReadsBackWhole) {
    zeltest::TempFolder folder;
    SharedState state;
    state.CurrencySymbol = "\xE2\x82\xAC";
    state.PrinterFontChoice = 6;
    state.UserName = "Ann \"Bo\" Lee";
    ASSERT_TRUE(writePersonalFile(folder.file(kPersonalFileName), state));
    EXPECT_EQ(folder.read(kPersonalFileName), "\"\xE2\x82\xAC\",6,\"Ann 'Bo' Lee\"\r\n");

    SharedState back;
    EXPECT_TRUE(readPersonalFile(folder.file(kPersonalFileName), back));
    EXPECT_EQ(back.CurrencySymbol, state.CurrencySymbol);
    EXPECT_EQ(back.PrinterFontChoice, 6);
    EXPECT_EQ(back.UserName, "Ann 'Bo' Lee");

    state.UserName.clear();
    EXPECT_EQ(personalSettingsLine(state), "\"\xE2\x82\xAC\",6,\"\"\r\n");
}

TEST(PersonalSettingsFile, AFolderThatCannotBeWrittenIsReportedNotThrown) {
    zeltest::TempFolder folder;
    SharedState state;
    EXPECT_FALSE(writePersonalFile(folder.file("no such folder/Personal.zlp"), state));
    EXPECT_FALSE(readPersonalFile(folder.file("missing.zlp"), state));
}

class MainMenuTest : public ::testing::Test, public ProgramFixture {
protected:
    mainmenu& menu() { return app->get<mainmenu>("mainmenu"); }
};

TEST_F(MainMenuTest, FirstRunWithoutSettingsFile) {
    start();
    EXPECT_EQ(app->state.CurrencySymbol, "$");
    EXPECT_EQ(app->state.PrinterFontChoice, 0);
    EXPECT_FALSE(menu().MyName.visible());
    EXPECT_GT(app->state.LinesPerPage, 40);
    EXPECT_LT(app->state.LinesPerPage, 80);
    EXPECT_EQ(app->state.TodayText, formatDate(today(), "Short Date"));
    ASSERT_TRUE(app->isLoaded("bakgnd"));
    EXPECT_TRUE(app->load("bakgnd").form().visible());
    EXPECT_EQ(app->load("bakgnd").form().caption(), "Zelvora 95");
    EXPECT_TRUE(menu().form().visible());
    EXPECT_TRUE(messages.asked().empty());
}

TEST_F(MainMenuTest, ButtonsCaptionsPlacesAndTabOrder) {
    start();
    struct Expected {
        const char* name;
        const char* caption;
        int left, top;
    };
    const Expected buttons[] = {
        {"Savings", "Planning your &Investment", 540, 500},
        {"Plan401", "Planning your &401(k)", 540, 1300},
        {"Retirement", "Planning your &Retirement", 540, 2100},
        {"SavComp", "Investment &Comparisons", 540, 2900},
        {"CapReq", "Amount of Capital R&equired", 540, 3700},
        {"CompCompare", "&Find Annual Compound Growth", 540, 4500},
        {"Ratios", "&Zelvora Menu", 5500, 500},
        {"Hestramor", "&Hestramor", 5500, 1300},
        {"HowtoUse", "How to Use the &Program", 5500, 2100},
        {"PtrFnt", "Personalize &Settings", 5520, 3700},
        {"Exit", "E&xit Program", 5500, 4500},
    };
    platform::Form& form = menu().form();
    EXPECT_EQ(form.caption(), "Zelvora 95");
    for (const Expected& b : buttons) {
        auto* button = dynamic_cast<platform::CommandButton*>(form.control(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->caption(), b.caption);
        EXPECT_EQ(button->left(), b.left) << b.name;
        EXPECT_EQ(button->top(), b.top) << b.name;
        EXPECT_EQ(button->width(), 3390) << b.name;
        EXPECT_EQ(button->height(), 500) << b.name;
    }
    // The focus starts on the first button and Tab runs down the left column, then the right.
    QApplication::setActiveWindow(platform::widgetOf(form));
    EXPECT_TRUE(menu().Savings.hasFocus());
    for (std::size_t i = 1; i < std::size(buttons); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(form.control(buttons[i].name)->hasFocus()) << buttons[i].name;
    }
}

TEST_F(MainMenuTest, SavedSettingsAreReadAtStartUp) {
    folder.write(kPersonalFileName, "\"\xC2\xA3\",6,\"Ann Lee\"\r\n");
    start();
    EXPECT_EQ(app->state.CurrencySymbol, "\xC2\xA3");
    EXPECT_EQ(app->state.PrinterFontChoice, 6);
    EXPECT_TRUE(menu().MyName.visible());
    EXPECT_EQ(menu().MyName.caption(), "Ann Lee");
}

TEST_F(MainMenuTest, DamagedSettingsFilesFallBackSilently) {
    const std::string damaged[] = {"", "\"\",0", "\"$\",99999,\"Bo\"\r\n", std::string("\0\0\0", 3), "\"$\",6"};
    for (const std::string& content : damaged) {
        ProgramFixture program;
        program.folder.write(kPersonalFileName, content);
        program.start();
        EXPECT_EQ(program.app->state.CurrencySymbol, "$");
        EXPECT_FALSE(program.app->get<mainmenu>("mainmenu").MyName.visible());
        EXPECT_TRUE(program.messages.asked().empty());
    }
}

TEST_F(MainMenuTest, ButtonsOfFormsNotBuiltLeaveTheMenuShown) {
    start();
    for (const char* name : {"Plan401", "Retirement", "CapReq", "CompCompare"}) {
        dynamic_cast<platform::CommandButton*>(menu().form().control(name))->click();
        EXPECT_TRUE(menu().form().visible()) << name;
    }
}

TEST_F(MainMenuTest, HelpButtonsOpenThePagesBesideTheProgram) {
    folder.write("Trends.html", "<html><body><h1>How to use</h1></body></html>");
    folder.write("zlvhestr.html", "<html><body><h1>About</h1></body></html>");
    start();
    menu().HowtoUse.click();
    EXPECT_EQ(platform::helpPageShown(), folder.file("Trends.html"));
    menu().Hestramor.click();
    EXPECT_EQ(platform::helpPageShown(), folder.file("zlvhestr.html"));
    EXPECT_TRUE(messages.asked().empty());
}

TEST_F(MainMenuTest, AMissingHelpPageGivesAMessage) {
    start();
    menu().HowtoUse.click();
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().title, "Help");
    EXPECT_NE(messages.last().text.find("Trends.html"), std::string::npos);
    EXPECT_TRUE(menu().form().visible());
}

class SettingsFormTest : public MainMenuTest {
protected:
    SymbolFonts& open() {
        start();
        menu().PtrFnt.click();
        EXPECT_TRUE(app->isLoaded("SymbolFonts"));
        SymbolFonts& settings = app->get<SymbolFonts>("SymbolFonts");
        QApplication::setActiveWindow(platform::widgetOf(settings.form()));
        return settings;
    }
    void type(platform::TextBox& box, const QString& text) {
        box.setFocus();
        QTest::keyClicks(platform::widgetOf(box), text);
    }
    void leave(SymbolFonts& settings) {
        settings.ExitFonts.click();
        settle();
    }
};

TEST_F(SettingsFormTest, OpensModallyOverTheHiddenMenuWithTheCurrentValues) {
    SymbolFonts& settings = open();
    EXPECT_TRUE(settings.form().isModal());
    EXPECT_TRUE(settings.form().visible());
    EXPECT_FALSE(menu().form().visible());
    EXPECT_EQ(settings.form().caption(), "Personalize");
    EXPECT_TRUE(settings.ExitFonts.hasFocus());
    EXPECT_TRUE(settings.Option1.value());
    EXPECT_FALSE(settings.Option2.value());
    EXPECT_EQ(settings.InCurrency.text(), "$");
    EXPECT_EQ(settings.InMyName.text(), "");
}

TEST_F(SettingsFormTest, SymbolNameAndFontAreKeptInTheFile) {
    SymbolFonts& settings = open();
    type(settings.InCurrency, QString::fromUtf8("\xC2\xA3"));
    EXPECT_EQ(settings.InCurrency.text(), "\xC2\xA3");
    type(settings.InMyName, "Ann Lee");
    settings.Option2.setValue(true);
    EXPECT_EQ(app->state.PrinterFontChoice, 6);
    leave(settings);

    EXPECT_FALSE(app->isLoaded("SymbolFonts"));
    EXPECT_TRUE(menu().form().visible());
    EXPECT_EQ(app->state.CurrencySymbol, "\xC2\xA3");
    EXPECT_EQ(app->state.UserName, "Ann Lee");
    EXPECT_TRUE(menu().MyName.visible());
    EXPECT_EQ(menu().MyName.caption(), "Ann Lee");
    EXPECT_EQ(folder.read(kPersonalFileName), "\"\xC2\xA3\",6,\"Ann Lee\"\r\n");

    // The next start reads them back.
    ProgramFixture next;
    next.folder.write(kPersonalFileName, folder.read(kPersonalFileName));
    next.start();
    EXPECT_EQ(next.app->state.CurrencySymbol, "\xC2\xA3");
    EXPECT_EQ(next.app->state.PrinterFontChoice, 6);
    EXPECT_EQ(next.app->get<mainmenu>("mainmenu").MyName.caption(), "Ann Lee");
}

TEST_F(SettingsFormTest, EnterInTheSymbolBoxEmptiesItAndTheNextStartBringsBackTheDollar) {
    SymbolFonts& settings = open();
    settings.InCurrency.setFocus();
    QTest::keyClick(platform::widgetOf(settings.InCurrency), Qt::Key_Return);
    EXPECT_EQ(settings.InCurrency.text(), "");
    leave(settings);
    EXPECT_EQ(app->state.CurrencySymbol, "");
    EXPECT_EQ(folder.read(kPersonalFileName), "\"\",0,\"\"\r\n");

    ProgramFixture next;
    next.folder.write(kPersonalFileName, folder.read(kPersonalFileName));
    next.start();
    EXPECT_EQ(next.app->state.CurrencySymbol, "$");
}

TEST_F(SettingsFormTest, ClearingTheNameHidesTheLabel) {
    folder.write(kPersonalFileName, "\"$\",0,\"Ann\"\r\n");
    SymbolFonts& settings = open();
    EXPECT_TRUE(menu().MyName.visible());
    settings.InMyName.setFocus();
    platform::widgetOf(settings.InMyName)->setFocus();
    QTest::keyClick(platform::widgetOf(settings.InMyName), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(platform::widgetOf(settings.InMyName), Qt::Key_Backspace);
    leave(settings);
    EXPECT_EQ(app->state.UserName, "");
    EXPECT_FALSE(menu().MyName.visible());
    EXPECT_EQ(folder.read(kPersonalFileName), "\"$\",0,\"\"\r\n");
}

TEST_F(SettingsFormTest, AnUnknownFontChoiceSelectsCourier) {
    folder.write(kPersonalFileName, "\"$\",3,\"\"\r\n");
    SymbolFonts& settings = open();
    EXPECT_TRUE(settings.Option2.value());
    EXPECT_EQ(app->state.PrinterFontChoice, 6);
}

TEST_F(SettingsFormTest, AFolderThatCannotBeWrittenKeepsTheSettingsForThisRun) {
    SymbolFonts& settings = open();
    // A folder in the way of the file makes the write fail.
    std::filesystem::create_directories(folder.path() / kPersonalFileName / "x");
    type(settings.InCurrency, "#");
    leave(settings);
    EXPECT_EQ(app->state.CurrencySymbol, "#");
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_TRUE(menu().form().visible());
}

}  // namespace
