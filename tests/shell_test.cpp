// The start-up, the main menu, the settings form and the settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "platform/Printer.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/MainMenu.h"
#include "shell/PersonalSettings.h"
#include "shell/SymbolFonts.h"
#include "shell/bakgnd.h"
#include "support/Fixture.h"
#include "support/Permissions.h"
#include "support/TestLocale.h"

using namespace zel;
using zeltest::ProgramFixture;

namespace {

// One row of the parser table: the bytes of a settings file, the expected return value, and the
// three fields as they should stand afterwards. The fields are checked for incomplete files too,
// because whatever was read before the bad field stays in the state.
struct SettingsCase {
    const char* what;
    std::string content;
    bool complete;
    std::string symbol;
    int choice;
    std::string name;
};

// The fields are symbol, font choice and name, and reading ends at the first one that is missing
// or malformed. For example, "E",6 with nothing after it returns false but keeps E and 6, while
// "$",6.5,"Bo" keeps only the $ and never reaches Bo. The choice must be a whole number that fits
// a signed 16-bit integer, so 40000 fails, being above 32767. The binary row gives its length, 6,
// since a plain literal would end at its leading zero byte.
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
        // A fresh state for each row: the failing rows expect fields that were not reached to be
        // empty or 0, and values left by the row before would hide an error.
        SharedState state;
        EXPECT_EQ(readPersonalSettings(c.content, state), c.complete) << c.what;
        EXPECT_EQ(state.CurrencySymbol, c.symbol) << c.what;
        EXPECT_EQ(state.PrinterFontChoice, c.choice) << c.what;
        EXPECT_EQ(state.UserName, c.name) << c.what;
    }
}

// A double quote delimits a field, so the writer turns each one inside the name into an
// apostrophe. The name therefore reads back as Ann 'Bo' Lee, not as it was typed.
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

    // An empty name still gets its pair of quotes. Without them the line would end after the
    // choice, and the reader would call it incomplete.
    state.UserName.clear();
    EXPECT_EQ(personalSettingsLine(state), "\"\xE2\x82\xAC\",6,\"\"\r\n");
}

// Both functions signal failure by returning false. The write fails because the parent folder does
// not exist and is not created for it; the read fails because the file is missing. An exception
// from either would fail the test.
TEST(PersonalSettingsFile, AFolderThatCannotBeWrittenIsReportedNotThrown) {
    zeltest::TempFolder folder;
    SharedState state;
    EXPECT_FALSE(writePersonalFile(folder.file("no such folder/Personal.zlp"), state));
    EXPECT_FALSE(readPersonalFile(folder.file("missing.zlp"), state));
}

TEST(ProgramValueServices, TheShortDateFollowsTheSystemsLocaleAndTodayTheClock) {
    // The program gives the value kinds the platform's locale and clock.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "M/d/yyyy"}, {"en_GB", "dd/MM/yyyy"}, {"de_DE", "dd.MM.yyyy"}, {"C", "yyyy-MM-dd"}};
    {
        // The block ends the changed locale before the clock is checked. One TestLocale serves the
        // whole table and is switched with set for each row.
        zeltest::TestLocale testLocale("C");
        for (const auto& [locale, pattern] : cases) {
            testLocale.set(locale);
            EXPECT_EQ(shortDatePattern(), pattern) << locale;
        }
    }
    const QDate now = QDate::currentDate();
    EXPECT_EQ(today(), makeDate(now.year(), now.month(), now.day()));
}

// Every test gets its own folder, message log and App, but the program is not running yet. That
// leaves room to write a settings file or help pages into the folder before calling start().
class MainMenuTest : public ::testing::Test, public ProgramFixture {
protected:
    // Looks the form up again at each call, so no reference is held across an unload. Call it
    // after start(), which loads the menu.
    mainmenu& menu() { return app->get<mainmenu>("mainmenu"); }
};

// With no settings file the dollar and font choice 0 apply, and the name label stays hidden
// because there is no name. The lines per page are checked as a range, 41 to 79, not as one
// number. The empty message log shows that a missing file is not reported to the user.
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
    platform::Form& form = menu().form();
    EXPECT_EQ(form.caption(), "Zelvora 95");
    // The buttons the menu has always had keep their captions and places, wherever the table puts them.
    struct Expected {
        const char* name;
        const char* caption;
        int left, top;
    };
    const Expected known[] = {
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
    for (const Expected& b : known) {
        SCOPED_TRACE(b.name);
        // The cast gives null for a control that is not a command button, so the ASSERT must come
        // before the pointer is used.
        auto* button = dynamic_cast<platform::CommandButton*>(form.control(b.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->caption(), b.caption);
        EXPECT_EQ(button->left(), b.left);
        EXPECT_EQ(button->top(), b.top);
    }
    // Every button of the table: its size, and the tab order down the left column, then down the right.
    const std::span<const MenuButton> table = mainmenu::buttons();
    // The menu may have more buttons than the eleven listed above, but not fewer.
    ASSERT_GE(table.size(), std::size(known));
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        const platform::Control& button = menu().button(table[i].name);
        EXPECT_EQ(button.width(), 3390);
        EXPECT_EQ(button.height(), 500);
        // The first button has no predecessor, and table[i - 1] would index out of range.
        if (i == 0) continue;
        const MenuButton& before = table[i - 1];
        // Two buttons share a column when their left edges differ by less than a button's width.
        // The 20 twips between 5500 and 5520 must not count as a new column, while the step from
        // 540 to 5500 must. Within a column the next button lies lower; otherwise it lies further
        // right, whatever its top.
        const bool sameColumn = std::abs(table[i].left - before.left) < kMenuButtonWidth;
        EXPECT_TRUE(sameColumn ? table[i].top > before.top : table[i].left > before.left) << "after " << before.name;
    }
    // Qt reports keyboard focus only in the active window, so without this line the hasFocus
    // checks would fail.
    QApplication::setActiveWindow(platform::widgetOf(form));
    EXPECT_TRUE(menu().button(table.front().name).hasFocus());
    for (std::size_t i = 1; i < table.size(); ++i) {
        // The key goes to whichever widget has the focus now, so each step starts where the last
        // one ended. One wrong stop therefore makes the later checks fail as well; the first
        // failure is the one to look at.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(menu().button(table[i].name).hasFocus()) << table[i].name;
    }
    EXPECT_THROW(menu().button("NoSuchButton"), std::logic_error);
}

TEST_F(MainMenuTest, SavedSettingsAreReadAtStartUp) {
    // The file has to exist before start(), since it is read while the program starts.
    folder.write(kPersonalFileName, "\"\xC2\xA3\",6,\"Ann Lee\"\r\n");
    start();
    EXPECT_EQ(app->state.CurrencySymbol, "\xC2\xA3");
    EXPECT_EQ(app->state.PrinterFontChoice, 6);
    EXPECT_TRUE(menu().MyName.visible());
    EXPECT_EQ(menu().MyName.caption(), "Ann Lee");
}

// Wherever reading stops, the user sees a dollar, no name and no message. The row "no name" holds
// an empty symbol, so the dollar there replaces a field that was read without error. The zero
// bytes are given with their length, 3, because a plain literal would make an empty string.
TEST_F(MainMenuTest, DamagedSettingsFilesFallBackSilently) {
    const std::pair<const char*, std::string> damaged[] = {{"empty", ""},
                                                           {"no name", "\"\",0"},
                                                           {"a choice past 16 bits", "\"$\",99999,\"Bo\"\r\n"},
                                                           {"zero bytes", std::string("\0\0\0", 3)},
                                                           {"cut after the choice", "\"$\",6"}};
    for (const auto& [name, content] : damaged) {
        SCOPED_TRACE(name);
        // Each row runs a second program inside the test's own, with its own folder and message
        // log. The fixture's outer App is never started here.
        ProgramFixture program;
        program.folder.write(kPersonalFileName, content);
        program.start();
        EXPECT_EQ(program.app->state.CurrencySymbol, "$");
        EXPECT_FALSE(program.app->get<mainmenu>("mainmenu").MyName.visible());
        EXPECT_TRUE(program.messages.asked().empty());
    }
}

// All three encodings must end up as UTF-8 in the state. The single bytes A3 and E9 are not valid
// UTF-8 where they stand, so the first file is taken as Windows-1252, and they become C2 A3 and C3
// A9. The byte-order mark must be dropped before the first quote, or it would become part of the
// symbol.
TEST_F(MainMenuTest, SettingsFilesFromOtherProgramsAreRead) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string symbol, name;
    };
    const Case cases[] = {
        {"Windows-1252", "\"\xA3\",6,\"Ren\xE9\"\r\n", "\xC2\xA3", "Ren\xC3\xA9"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF\"\xE2\x82\xAC\",6,\"Zo\xC3\xAB\"\r\n", "\xE2\x82\xAC",
         "Zo\xC3\xAB"},
        {"UTF-8", "\"\xC2\xA3\",6,\"Ren\xC3\xA9\"\r\n", "\xC2\xA3", "Ren\xC3\xA9"},
    };
    for (const Case& c : cases) {
        ProgramFixture program;
        program.folder.write(kPersonalFileName, c.bytes);
        program.start();
        EXPECT_EQ(program.app->state.CurrencySymbol, c.symbol) << c.what;
        EXPECT_EQ(program.app->state.UserName, c.name) << c.what;
        EXPECT_EQ(program.app->get<mainmenu>("mainmenu").MyName.caption(), c.name) << c.what;
    }
}

TEST_F(MainMenuTest, ASettingsFileThatCannotBeReadStartsWithTheDefaultsInSilence) {
    const char* cases[] = {"a folder", "a file without read permission"};
    for (const char* what : cases) {
        ProgramFixture program;
        const std::filesystem::path settings = program.folder.path() / kPersonalFileName;
        if (std::string(what) == "a folder") {
            // Creating the subfolder x makes the settings path itself a folder, so opening it as a
            // file cannot yield any settings.
            std::filesystem::create_directories(settings / "x");
        } else {
            // The symbol # and choice 6 differ from the defaults expected below, so the checks
            // would notice if the file were read after all.
            program.folder.write(kPersonalFileName, "\"#\",6,\"Bo\"\r\n");
            std::filesystem::permissions(settings, std::filesystem::perms::none);
        }
        // Root may read a file whatever its permission bits, so the second case would prove
        // nothing when the tests run as root. The object is created after the files are prepared
        // and, being declared after the program, is destroyed before it.
        zeltest::AsOrdinaryUser ordinary;
        program.start();
        mainmenu& menu = program.app->get<mainmenu>("mainmenu");
        EXPECT_TRUE(menu.form().visible()) << what;
        EXPECT_TRUE(program.app->load("bakgnd").form().visible()) << what;
        EXPECT_EQ(program.app->state.CurrencySymbol, "$") << what;
        EXPECT_EQ(program.app->state.PrinterFontChoice, 0) << what;
        EXPECT_FALSE(menu.MyName.visible()) << what;
        EXPECT_FALSE(program.app->state.TodayText.empty()) << what;
        EXPECT_TRUE(program.messages.asked().empty()) << what;
    }
}

// Covers only the buttons with the action ShowForm; those that open a modal form or do something
// else are skipped. Each round clicks a button, checks that the menu gave way to the form, and
// brings the menu back for the next one.
TEST_F(MainMenuTest, EachButtonOpensItsFormInItsMode) {
    app->state.CurrencySymbol = "$";
    start();
    int opened = 0;
    for (const MenuButton& entry : mainmenu::buttons()) {
        if (entry.action != MenuAction::ShowForm) continue;
        SCOPED_TRACE(entry.name);
        ++opened;
        // Overwrites the mode left by the button before, which could otherwise pass for the one
        // this button should set.
        app->state.FormMode = -1;
        menu().button(entry.name).click();
        EXPECT_FALSE(menu().form().visible());
        ASSERT_TRUE(app->isLoaded(entry.target));
        EXPECT_TRUE(app->load(entry.target).form().visible());
        // A form with modes opens in the button's.
        if (entry.formMode) {
            EXPECT_EQ(app->state.FormMode, *entry.formMode);
        }
        // The form is unloaded before the menu returns, and settle() lets deferred work finish, so
        // the next click starts from a visible menu with nothing pending.
        app->unload(entry.target);
        app->show(forms::mainmenu);
        settle();
    }
    // Guards against a loop that passes because it skipped every entry.
    EXPECT_GE(opened, 7);
    EXPECT_TRUE(messages.asked().empty());
}

TEST_F(MainMenuTest, AFormNobodyRegisteredIsAProgrammingError) {
    // Directly: load, show and get throw.
    app->onUnknownForm = nullptr;
    // The fixture's handler would record a test failure for an unknown name, so it is taken away
    // before these deliberate errors.
    EXPECT_THROW(app->show("NoSuchForm"), std::logic_error);
    EXPECT_THROW(app->load("NoSuchForm"), std::logic_error);

    // Through a button: the guard shows the error, the menu stays, and the
    // App names the form, which the test fixture turns into a failure.
    App bare(folder.path().string());
    // This App knows just the background and the menu, so the target of the button Plan401, PlanK,
    // is missing from it. It works in the same folder as the fixture's App.
    bare.registerForm(forms::bakgnd, [](App& a) { return std::make_unique<bakgnd>(a); });
    bare.registerForm(forms::mainmenu, [](App& a) { return std::make_unique<mainmenu>(a); });
    std::vector<std::string> unknown;
    // Collects the names where the fixture's own handler would fail the test.
    bare.onUnknownForm = [&unknown](const std::string& name) { unknown.push_back(name); };
    bare.show(forms::mainmenu);
    bare.get<mainmenu>(forms::mainmenu).button("Plan401").click();
    EXPECT_EQ(unknown, std::vector<std::string>{"PlanK"});
    EXPECT_TRUE(bare.load(forms::mainmenu).form().visible());
    // The message handler is shared by the whole process, so the fixture's log receives the
    // message although another App caused it.
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().text, "No form is registered as PlanK.");
}

TEST_F(MainMenuTest, TheRegistryNamesEachFormAsItCallsItself) {
    const char* resources = std::getenv("ZELVORA_RESOURCES");
    // The test needs ZELVORA_RESOURCES to name the folder that holds the guide page, and stops
    // here when it is not set.
    ASSERT_NE(resources, nullptr);
    std::ifstream page(std::filesystem::path(resources) / kGuidePage);
    const std::string guide((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(guide.empty());
    // Loaded in the order registered, every form finds what its Load needs.
    app->state.FormMode = 1;
    for (const std::string& name : app->formNames()) {
        SCOPED_TRACE(name);
        // The charts come only after a calculator has handed over a result.
        if (name == forms::Graphics) app->state.ChartKind = app->charts.kinds().front(), app->state.ResultRows = 1;
        // Loads without showing. The forms stay loaded as the loop goes on, so a later one can
        // rely on those registered before it.
        const FormModule& form = app->load(name);
        EXPECT_EQ(form.name(), name);
        // F1 opens the guide at a section it has.
        const std::string section = form.helpSection();
        if (!section.empty()) {
            // The search includes the closing quote, so a section whose name merely begins like
            // another one is not taken for it. Forms with an empty section are passed over.
            EXPECT_NE(guide.find("name=\"" + section + "\""), std::string::npos) << section;
        }
    }
    // Every form the menu opens is registered.
    for (const MenuButton& entry : mainmenu::buttons()) {
        // Modal targets count here too, unlike in the test that clicks the buttons.
        if (entry.action == MenuAction::ShowForm || entry.action == MenuAction::ShowModal) {
            EXPECT_TRUE(app->hasForm(entry.target)) << entry.name;
        }
    }
}

TEST_F(MainMenuTest, HelpButtonsOpenThePagesBesideTheProgram) {
    // The pages are looked for in the program folder, and the test's folder takes that part. The
    // content does not matter, since only the path handed to the help viewer is compared.
    folder.write("Trends.html", "<html><body><h1>How to use</h1></body></html>");
    folder.write("zlvhestr.html", "<html><body><h1>About</h1></body></html>");
    start();
    menu().button("HowtoUse").click();
    EXPECT_EQ(platform::helpPageShown(), folder.file("Trends.html"));
    menu().button("Hestramor").click();
    EXPECT_EQ(platform::helpPageShown(), folder.file("zlvhestr.html"));
    EXPECT_TRUE(messages.asked().empty());
}

// No page is written into the folder, so the button must end in a message that names the file,
// with the menu still on screen.
TEST_F(MainMenuTest, AMissingHelpPageGivesAMessage) {
    start();
    menu().button("HowtoUse").click();
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().title, "Help");
    EXPECT_NE(messages.last().text.find("Trends.html"), std::string::npos);
    EXPECT_TRUE(menu().form().visible());
}

class SettingsFormTest : public MainMenuTest {
protected:
    // Starts the program and opens the settings from the menu. The click returns while the modal
    // form is still up, which lets a test work on it. A settings file has to be written before
    // this call. The returned reference is good only until the form unloads, as it does in
    // leave().
    SymbolFonts& open() {
        start();
        menu().button("PtrFnt").click();
        EXPECT_TRUE(app->isLoaded("SymbolFonts"));
        SymbolFonts& settings = app->get<SymbolFonts>("SymbolFonts");
        QApplication::setActiveWindow(platform::widgetOf(settings.form()));
        return settings;
    }
    // Sends real key events, so the box's own key handling runs as it does for a user.
    void type(platform::TextBox& box, const QString& text) {
        box.setFocus();
        QTest::keyClicks(platform::widgetOf(box), text);
    }
    // The exit button saves the settings and unloads the form. After settle() the form is gone, so
    // the reference passed in must not be used again.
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
    // Option1 stands for font choice 0, the default, and Option2 for 6.
    EXPECT_TRUE(settings.Option1.value());
    EXPECT_FALSE(settings.Option2.value());
    EXPECT_EQ(settings.InCurrency.text(), "$");
    EXPECT_EQ(settings.InMyName.text(), "");
}

// Tab enters the group at the selected option and leaves it with the next press; the arrow keys
// move the focus and the selection together.
TEST_F(SettingsFormTest, TheFontChoicesAreOneTabStopAndTheArrowsChoose) {
    SymbolFonts& settings = open();
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    };
    ASSERT_TRUE(settings.ExitFonts.hasFocus());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(settings.Option1.hasFocus()) << "the selected font is the group's stop";
    key(Qt::Key_Down);
    EXPECT_TRUE(settings.Option2.hasFocus());
    EXPECT_TRUE(settings.Option2.value());
    // The choice reaches the state at once, without waiting for the form to close.
    EXPECT_EQ(app->state.PrinterFontChoice, 6);
    key(Qt::Key_Tab);
    EXPECT_TRUE(settings.ExitFonts.hasFocus());
    settings.InMyName.setFocus();
    key(Qt::Key_Tab);
    // Coming from the other side, Tab skips Option1 and stops at Option2, because the arrow key
    // selected it earlier.
    EXPECT_TRUE(settings.Option2.hasFocus());
    key(Qt::Key_Down);  // round to the first
    EXPECT_TRUE(settings.Option1.value());
    EXPECT_EQ(app->state.PrinterFontChoice, 0);
}

TEST_F(SettingsFormTest, SymbolNameAndFontAreKeptInTheFile) {
    SymbolFonts& settings = open();
    type(settings.InCurrency, QString::fromUtf8("\xC2\xA3"));
    // The box held a dollar sign, and the typed pound sign replaced it instead of joining it.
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
    // The second program has a folder of its own, so the copied file is the only way the settings
    // can reach it.
    next.folder.write(kPersonalFileName, folder.read(kPersonalFileName));
    next.start();
    EXPECT_EQ(next.app->state.CurrencySymbol, "\xC2\xA3");
    EXPECT_EQ(next.app->state.PrinterFontChoice, 6);
    EXPECT_EQ(next.app->get<mainmenu>("mainmenu").MyName.caption(), "Ann Lee");
}

// The empty symbol is kept in the state and written to the file as an empty pair of quotes. The
// reader accepts such a line as complete, so the dollar in the next run comes from the start-up
// and not from a failed read.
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
    // The menu form is hidden at this point, so visible() tells the label's own setting and not
    // whether it can be seen on screen.
    EXPECT_TRUE(menu().MyName.visible());
    settings.InMyName.setFocus();
    platform::widgetOf(settings.InMyName)->setFocus();
    // Ctrl+A selects the whole name, so a single Backspace clears it.
    QTest::keyClick(platform::widgetOf(settings.InMyName), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(platform::widgetOf(settings.InMyName), Qt::Key_Backspace);
    leave(settings);
    EXPECT_EQ(app->state.UserName, "");
    EXPECT_FALSE(menu().MyName.visible());
    EXPECT_EQ(folder.read(kPersonalFileName), "\"$\",0,\"\"\r\n");
}

// The 3 in the file is neither 0 nor 6. Opening the form selects Option2 and puts 6 into the
// state, with no click on either option.
TEST_F(SettingsFormTest, AnUnknownFontChoiceSelectsCourier) {
    folder.write(kPersonalFileName, "\"$\",3,\"\"\r\n");
    SymbolFonts& settings = open();
    EXPECT_TRUE(settings.Option2.value());
    EXPECT_EQ(app->state.PrinterFontChoice, 6);
}

TEST_F(SettingsFormTest, AFolderThatCannotBeWrittenKeepsTheSettingsForThisRunAndSaysSoOnce) {
    // The form is opened before the folder is put in the way, so the start finds no settings file
    // and the failure belongs to the write alone.
    SymbolFonts& settings = open();
    // A folder in the way of the file makes the write fail.
    std::filesystem::create_directories(folder.path() / kPersonalFileName / "x");
    type(settings.InCurrency, "#");
    leave(settings);
    EXPECT_EQ(app->state.CurrencySymbol, "#");
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().title, "Personalize");
    EXPECT_NE(messages.last().text.find(folder.file(kPersonalFileName)), std::string::npos) << messages.last().text;
    EXPECT_TRUE(menu().form().visible());

    // Leaving the settings again in the same run does not ask the user to read it twice.
    menu().button("PtrFnt").click();
    // The first form was unloaded by leave(), so the new one has to be fetched; the old reference
    // is dead.
    SymbolFonts& again = app->get<SymbolFonts>("SymbolFonts");
    type(again.InCurrency, "%");
    leave(again);
    EXPECT_EQ(app->state.CurrencySymbol, "%");
    // Still the one message from the first failure, although the second write met the same
    // obstacle and the new symbol was taken over.
    EXPECT_EQ(messages.asked().size(), 1u);
}

TEST_F(SettingsFormTest, AWriteThatFailsLeavesTheOldFileAsItWas) {
    const std::string old = "\"\xC2\xA3\",6,\"Ann Lee\"\r\n";
    folder.write(kPersonalFileName, old);
    SymbolFonts& settings = open();
    type(settings.InCurrency, "#");
    // Without write permission on the folder no entry can be created or renamed in it, yet an
    // existing file could still be rewritten in place. The old content survives only if the writer
    // goes by way of a new entry.
    std::filesystem::permissions(folder.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        // Limited to the one write, so the checks below run with the test's usual rights. The
        // folder stays write-protected until TempFolder's destructor restores the permissions.
        zeltest::AsOrdinaryUser ordinary;
        leave(settings);
    }
    EXPECT_EQ(app->state.CurrencySymbol, "#");
    EXPECT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(folder.read(kPersonalFileName), old);
    // One entry, the old settings file, means that the failed write left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              1);
}

}  // namespace
