// The keys and questions of every form, driven through the program with real
// key events: the harmless answer of each question under Escape and the close
// box, the close box and Alt+F4 on every form, Escape on the small forms, F1
// at each form's section of the guide, the editing keys of every input box
// with the real clipboard, and the keypad's decimal key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "calculators/capital/CalCaptl.h"
#include "calculators/charts/Graphics.h"
#include "calculators/compound/FindComp.h"
#include "calculators/growth/CalcInpt.h"
#include "calculators/growth/Calcyear.h"
#include "calculators/growth/YearEnd.h"
#include "calculators/income/Income.h"
#include "calculators/plank/PlanK.h"
#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/MainMenu.h"
#include "shell/SymbolFonts.h"
#include "support/DialogScript.h"
#include "support/FormDriving.h"
#include "support/TestLocale.h"
#include "trend/Averatios.h"
#include "trend/Dbase.h"
#include "trend/InRecNum.h"
#include "trend/TrendGraph.h"
#include "trend/Trendmenu.h"

using namespace zel;
using platform::MsgResult;
using zeltest::activate;
using zeltest::cur;
using zeltest::field;

namespace {

// Three records, newest date first, so the 12.5 of 15 March is TrendData(2, 1). The tests use that
// figure and the title to tell that the database is still in memory.
const std::string kDatabase =
    "3,1,\"Growth Fund\",10\r\n"
    "1996,1.25\r\n"
    "1,#1996-03-15#,12.5\r\n"
    "2,#1996-03-08#,12.25\r\n"
    "3,#1996-03-01#,12\r\n";

// The helpers are protected. The case tables further down are built from captureless lambdas
// outside the fixture, so the parameterized classes make the helpers they need public again. File
// dialogs are answered from the dialog script, message boxes from the message log.
class KeysTest : public zeltest::FormTest {
protected:
    // The symbol and the date go into the shared state before start(), so the program starts with
    // them already there. Later expectations rest on this "$": the amount "$1,234.56" and the
    // saved settings line that begins with it.
    void SetUp() override {
        state().CurrencySymbol = "$";
        state().TodayText = formatDate(today(), "Short Date");
        start();
    }
    // The clipboard belongs to the application, not to the fixture, so text copied in one test
    // would still be there for the next.
    void TearDown() override { QApplication::clipboard()->clear(); }
    // Holds the locale for as long as the fixture lives. Expected texts such as "$1,234.56" and
    // "12.50" need its grouping comma and decimal point.
    zeltest::TestLocale locale{"en_US"};

    // The order of the two tests matters: load() is reached only for a form that is already
    // loaded, so asking about a form does not bring it in. A form that is not loaded counts as not
    // shown.
    bool shown(const char* name) { return app->isLoaded(name) && app->load(name).form().visible(); }
    template <class F>
    F& get(const char* name) {
        return app->get<F>(name);
    }
    // Shows the form as its menu does and makes it the active window.
    template <class F>
    F& show(const char* name) {
        // With the main menu hidden here, a later check that it is visible really shows that an
        // exit brought it back, and a check that it is not visible shows that the exit was held
        // up.
        app->hide(forms::mainmenu);
        app->show(name);
        activate(app->load(name).form());
        return get<F>(name);
    }
    // The database menu with the example database open, its entry form shown.
    Dbase& openDatabase() {
        show<Trendmenu>(forms::Trendmenu);
        // The file and the dialog's answer must both be in place before the click, because
        // LoadaFile asks for a file name while the click is being handled. The file is written
        // anew on each call, so a test may open the database more than once.
        folder.write("Growth.zlv", kDatabase);
        dialog.answers.push_back(folder.file("Growth.zlv"));
        get<Trendmenu>(forms::Trendmenu).LoadaFile.click();
        settle();
        activate(get<Dbase>(forms::Dbase).form());
        return get<Dbase>(forms::Dbase);
    }
    // A close request from the window manager (the close box, Alt+F4) and what follows it.
    void closeBox(const char* name) {
        // QWidget::close() delivers a close event, which the form can turn down. The result is not
        // looked at here: callers check which forms are visible afterwards, and for some of them
        // the form is meant to stay.
        platform::widgetOf(app->load(name).form())->close();
        settle();
    }
    // The focus moves to the control first, so a box that had it before is left, with whatever
    // leaving it sets off, before the key arrives.
    void press(platform::Control& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        control.setFocus();
        QTest::keyClick(platform::widgetOf(control), key, modifiers);
    }

    // Answers for the file dialogs, to be queued before the click that opens one.
    zeltest::DialogScript dialog;
};

// ---------------------------------------------------------------- questions

// Each question of the program, left by Escape or its close box: it gives the
// answer that changes nothing, and what it asked about stays as it was.
struct QuestionCase {
    // Also becomes the name of the test once everything but letters and digits is dropped, so two
    // cases must still differ after that. "Delete All" becomes DeleteAll.
    const char* what;
    const char* title;
    const char* text;        // the start of the question
    // Not the same button throughout: it is Yes for the questions about records in memory and No
    // for the ones about printing.
    MsgResult harmless;      // the answer Escape gives
    // These answers are queued ahead of the Escape, for a question that comes up only after
    // another one was accepted.
    int yesBefore;           // questions answered Yes before it
    void (*ask)(KeysTest&);  // opens what it needs and raises the question
    // Runs last, once the question itself has been found and checked.
    void (*kept)(KeysTest&);
};

// Opens the protected helpers to the lambdas of kQuestions. Those take a KeysTest& and cast it
// down to this class, which holds because the test that runs them passes its own QuestionTest
// object.
class QuestionTest : public KeysTest, public ::testing::WithParamInterface<QuestionCase> {
public:
    using KeysTest::get;
    using KeysTest::openDatabase;
    using KeysTest::show;
    using KeysTest::shown;
    SharedState& shared() { return state(); }
    int printouts() { return pdfCount(); }
    zeltest::MessageLog& log() { return messages; }
    zeltest::DialogScript& files() { return dialog; }
};

// Checks the count, the title and the newest value together, so a database that was emptied or
// replaced by another one does not pass. menuShown is false for the question that is raised on the
// entry form, where the database menu need not be visible.
void expectDatabaseKept(KeysTest& t, bool menuShown) {
    auto& test = static_cast<QuestionTest&>(t);
    EXPECT_EQ(test.shared().RecordCount, 3);
    EXPECT_EQ(test.shared().DatabaseTitle, "Growth Fund");
    EXPECT_EQ(test.shared().TrendData(2, 1).toText(), "12.5");
    if (menuShown) {
        EXPECT_TRUE(test.shown(forms::Trendmenu));
    }
}

const QuestionCase kQuestions[] = {
    {"Delete All", "Create New File", "Growth.zlv will be erased from memory.", MsgResult::Yes, 0,
     [](KeysTest& t) { static_cast<QuestionTest&>(t).openDatabase().NewFile.click(); },
     [](KeysTest& t) {
         expectDatabaseKept(t, false);
         // The entry form must still show the title too, not just the shared state hold it.
         EXPECT_EQ(static_cast<QuestionTest&>(t).get<Dbase>(forms::Dbase).DBName.text(), "Growth Fund");
     }},
    {"leaving the database menu over changed records", "Changed File in Memory", "Growth.zlv file in memory",
     MsgResult::Yes, 0,
     [](KeysTest& t) {
         auto& test = static_cast<QuestionTest&>(t);
         test.openDatabase().Exitbut.click();
         // The mark is set straight in the shared state in place of a real edit. It is what makes
         // the exit of the menu raise the question.
         test.shared().DataChanged = 1;
         test.get<Trendmenu>(forms::Trendmenu).ExitMenu.click();
     },
     [](KeysTest& t) {
         expectDatabaseKept(t, true);
         // openDatabase() hid the main menu, so finding it visible would mean that the exit went
         // through in spite of Escape.
         EXPECT_FALSE(static_cast<QuestionTest&>(t).shown(forms::mainmenu));
     }},
    {"opening over changed records", "Changed File in Memory", "Growth.zlv file in memory", MsgResult::Yes, 0,
     [](KeysTest& t) {
         auto& test = static_cast<QuestionTest&>(t);
         test.openDatabase().Exitbut.click();
         test.shared().DataChanged = 1;
         test.files().answers.push_back(test.folder.file("Growth.zlv"));
         test.get<Trendmenu>(forms::Trendmenu).LoadaFile.click();
     },
     [](KeysTest& t) {
         expectDatabaseKept(t, true);
         // Back on the menu, to save them.
         EXPECT_FALSE(static_cast<QuestionTest&>(t).shown(forms::Dbase));
         // The records still count as changed, so leaving them unsaved will raise the question
         // again.
         EXPECT_EQ(static_cast<QuestionTest&>(t).shared().DataChanged, 1);
     }},
    {"opening a price history over records", "Add Prices", "Add the prices of Prices.csv to Growth Fund?",
     MsgResult::Yes, 0,
     [](KeysTest& t) {
         // Harmless means here that no record is lost, not that nothing happens: Escape counts as
         // Yes and the prices are added to the open database.
         auto& test = static_cast<QuestionTest&>(t);
         test.openDatabase().Exitbut.click();
         test.folder.write("Prices.csv", "Date,Close\n1996-03-22,13\n");
         test.files().answers.push_back(test.folder.file("Prices.csv"));
         test.get<Trendmenu>(forms::Trendmenu).LoadaFile.click();
     },
     [](KeysTest& t) {
         // Added to them: the records in memory all stay.
         auto& test = static_cast<QuestionTest&>(t);
         // The one price in the file brings 3 records to 4. Its date, 22 March, is later than the
         // others, so it takes the first place and the 12.5 moves from TrendData(2, 1) to
         // TrendData(2, 2).
         EXPECT_EQ(test.shared().RecordCount, 4);
         EXPECT_EQ(test.shared().DatabaseTitle, "Growth Fund");
         EXPECT_EQ(test.shared().TrendData(2, 2).toText(), "12.5");
     }},
    {"a calculator's report", "Printer", "Continue with Printout.", MsgResult::No, 0,
     [](KeysTest& t) { static_cast<QuestionTest&>(t).show<CalcInpt>(forms::CalcInpt).Prt.click(); },
     [](KeysTest& t) { EXPECT_EQ(static_cast<QuestionTest&>(t).printouts(), 0); }},
    {"the database listing", "Printer", "Continue with Printout.", MsgResult::No, 0,
     [](KeysTest& t) { static_cast<QuestionTest&>(t).openDatabase().Printit.click(); },
     [](KeysTest& t) { EXPECT_EQ(static_cast<QuestionTest&>(t).printouts(), 0); }},
    {"the averages sheet", "Printer", "Continue with Printout.", MsgResult::No, 0,
     [](KeysTest& t) {
         auto& test = static_cast<QuestionTest&>(t);
         test.openDatabase().ToRatios.click();
         test.get<Averatios>(forms::Averatios).Print1.click();
     },
     [](KeysTest& t) { EXPECT_EQ(static_cast<QuestionTest&>(t).printouts(), 0); }},
    {"the trend chart's printout", "Printer", "Continue with Printout.", MsgResult::No, 0,
     [](KeysTest& t) {
         auto& test = static_cast<QuestionTest&>(t);
         test.openDatabase().Exitbut.click();
         test.get<Trendmenu>(forms::Trendmenu).ShowTGraph.click();
         test.get<TrendGraph>(forms::TrendGraph).Ptr.click();
     },
     [](KeysTest& t) { EXPECT_EQ(static_cast<QuestionTest&>(t).printouts(), 0); }},
    {"the chart's colour, once the printout is asked for", "Printer", "Print in Color.", MsgResult::No, 1,
     [](KeysTest& t) {
         auto& test = static_cast<QuestionTest&>(t);
         // The chart is opened from the database menu, so the entry form is left first.
         test.openDatabase().Exitbut.click();
         test.get<Trendmenu>(forms::Trendmenu).ShowTGraph.click();
         test.get<TrendGraph>(forms::TrendGraph).Ptr.click();
     },
     [](KeysTest& t) {
         auto& test = static_cast<QuestionTest&>(t);
         // Escape turns down the colour and not the printout. The question before it was answered
         // Yes, so one printout is still made, with ColourPrint at 0.
         EXPECT_EQ(test.get<TrendGraph>(forms::TrendGraph).ColourPrint, 0);
         EXPECT_EQ(test.printouts(), 1);
     }},
};

TEST_P(QuestionTest, EscapeGivesTheAnswerThatChangesNothing) {
    const QuestionCase& c = GetParam();
    // The replies are queued in the order in which the questions will come. With yesBefore at 1
    // the first question gets Yes and the second gets Escape; with 0 the Escape meets the first
    // question.
    for (int i = 0; i < c.yesBefore; ++i) messages.answer(MsgResult::Yes);
    messages.escape();
    c.ask(*this);
    settle();
    const platform::MessageRecord* question = nullptr;
    // Title and text are both compared, because the title "Printer" heads two different questions
    // in the colour case. The text may stand anywhere in the message. There is no break, so the
    // last match counts.
    for (const platform::MessageRecord& m : messages.asked())
        if (m.title == c.title && m.text.find(c.text) != std::string::npos) question = &m;
    // The assertion leaves the test when nothing matched, so the lines after it can read through
    // the pointer.
    ASSERT_NE(question, nullptr) << "no question " << c.text;
    EXPECT_EQ(question->buttons, platform::MsgButtons::YesNo);
    // The recorded Escape answer is checked by itself, since the state afterwards could look right
    // for another reason.
    EXPECT_EQ(question->escape, c.harmless);
    c.kept(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryQuestion, QuestionTest, ::testing::ValuesIn(kQuestions),
                         [](const ::testing::TestParamInfo<QuestionCase>& info) {
                             // GoogleTest does not accept spaces or punctuation in the name of a
                             // parameterized test, so they are left out. The cast to unsigned char
                             // is needed because std::isalnum is undefined for a negative char.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// The real message box, left by the Escape key or closed like a window.
TEST_F(KeysTest, DeleteAllLeftByTheRealEscapeKeyOrCloseBoxKeepsTheDatabase) {
    // Both ways of leaving run in one test, so each pass has to end on the main menu, where the
    // next one starts.
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "close box");
        Dbase& entry = openDatabase();
        // Without a handler the program shows its own QMessageBox, so the real Escape key and the
        // real close button are tried here and not the scripted reply.
        platform::setMessageHandler(nullptr);
        QString title;
        // The timer has to be set before the click. The click does not return until the box is
        // left, and the timer fires in the box's own event loop, where it can reach the box as the
        // active modal widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Read while the box is still up, for the check after the click. If no message box was
            // found the title stays empty and that check fails.
            title = box->windowTitle();
            if (byEscape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        entry.NewFile.click();
        { const zeltest::MessageLog again; }  // its end gives the boxes back to the fixture's log
        EXPECT_EQ(title, "Create New File");
        EXPECT_EQ(state().RecordCount, 3);
        // The grid shows the value with two decimals, so 12.5 reads "12.50", set to the width that
        // field() is given.
        EXPECT_EQ(entry.Grid8.textAt(1, 2), field("12.50", 13));
        // Leaves through both exits, back to the main menu, so the second pass opens the database
        // from the same place as the first.
        entry.Exitbut.click();
        get<Trendmenu>(forms::Trendmenu).ExitMenu.click();
        settle();
    }
}

// ---------------------------------------------------------------- the close box

// The close box and Alt+F4 leave each form as its own exit button does.
struct CloseCase {
    const char* form;
    void (*open)(KeysTest&);
    // This is the form that opened it, which is not always a menu: the graph goes back to its
    // calculator and the record prompt to the entry form.
    const char* shownAfter;  // the form that its exit shows
};

class CloseTest : public KeysTest, public ::testing::WithParamInterface<CloseCase> {
public:
    using KeysTest::get;
    using KeysTest::openDatabase;
    using KeysTest::show;
    SharedState& shared() { return state(); }
};

template <class F>
void openCalculator(KeysTest& t, const char* name) {
    static_cast<CloseTest&>(t).show<F>(name);
}

const CloseCase kCloses[] = {
    {forms::CalcInpt, [](KeysTest& t) { openCalculator<CalcInpt>(t, forms::CalcInpt); }, forms::mainmenu},
    {forms::Income, [](KeysTest& t) { openCalculator<Income>(t, forms::Income); }, forms::mainmenu},
    {forms::PlanK, [](KeysTest& t) { openCalculator<PlanK>(t, forms::PlanK); }, forms::mainmenu},
    {forms::CalCaptl, [](KeysTest& t) { openCalculator<CalCaptl>(t, forms::CalCaptl); }, forms::mainmenu},
    {forms::FindComp, [](KeysTest& t) { openCalculator<FindComp>(t, forms::FindComp); }, forms::mainmenu},
    {forms::Graphics,
     [](KeysTest& t) {
         auto& test = static_cast<CloseTest&>(t);
         CalcInpt& calc = test.show<CalcInpt>(forms::CalcInpt);
         // Calculates first, so that there is a result to draw when the graph is asked for.
         calc.Calc.click();
         calc.Graphs.click();
     },
     forms::CalcInpt},
    {forms::Trendmenu, [](KeysTest& t) { static_cast<CloseTest&>(t).show<Trendmenu>(forms::Trendmenu); },
     forms::mainmenu},
    {forms::Dbase, [](KeysTest& t) { static_cast<CloseTest&>(t).openDatabase(); }, forms::Trendmenu},
    {forms::Averatios, [](KeysTest& t) { static_cast<CloseTest&>(t).openDatabase().ToRatios.click(); },
     forms::Trendmenu},
    {forms::TrendGraph,
     [](KeysTest& t) {
         auto& test = static_cast<CloseTest&>(t);
         test.openDatabase().Exitbut.click();
         test.get<Trendmenu>(forms::Trendmenu).ShowTGraph.click();
     },
     forms::Trendmenu},
    {forms::SymbolFonts,
     [](KeysTest& t) {
         auto& test = static_cast<CloseTest&>(t);
         test.shared().UserName = "Ann";
         test.get<mainmenu>(forms::mainmenu).button("PtrFnt").click();
     },
     forms::mainmenu},
    {forms::Calcyear,
     [](KeysTest& t) {
         auto& test = static_cast<CloseTest&>(t);
         test.show<CalcInpt>(forms::CalcInpt).SmalSav.click();
     },
     forms::CalcInpt},
    {forms::InRecNum, [](KeysTest& t) { static_cast<CloseTest&>(t).openDatabase().CorrRecord.click(); }, forms::Dbase},
};

TEST_P(CloseTest, TheCloseBoxLeavesTheFormThroughItsExit) {
    const CloseCase& c = GetParam();
    c.open(*this);
    settle();
    // Without this check a form that never opened would pass the "no longer shown" test below.
    ASSERT_TRUE(app->load(c.form).form().visible());
    closeBox(c.form);
    EXPECT_FALSE(shown(c.form));
    EXPECT_TRUE(shown(c.shownAfter));
}

// The form's name alone serves as the test's name, which works as long as no form has two cases in
// kCloses.
INSTANTIATE_TEST_SUITE_P(EveryForm, CloseTest, ::testing::ValuesIn(kCloses),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.form); });

TEST_F(KeysTest, TheCloseBoxAsksItsQuestionsAndTheMainMenuEndsTheRunAsItsExitDoes) {
    // Leaving the database menu with changed records asks first; Escape keeps them.
    openDatabase().Exitbut.click();
    settle();
    state().DataChanged = 1;
    // Empties the log so that the count of one below covers only what the close box asks.
    messages.clear();
    messages.escape();
    closeBox(forms::Trendmenu);
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.last().title, "Changed File in Memory");
    EXPECT_TRUE(shown(forms::Trendmenu));
    EXPECT_EQ(state().RecordCount, 3);

    // The main menu's close box clicks "E&xit Program" (here only counted: it would end the test's run).
    mainmenu& menu = get<mainmenu>(forms::mainmenu);
    // The menu is still hidden since openDatabase(), but Qt delivers a close event to a hidden
    // widget as well, so the request still arrives. It must lead to the exit button's handler
    // exactly once.
    int exits = 0;
    menu.button("Exit").onClick = [&] { ++exits; };
    closeBox(forms::mainmenu);
    EXPECT_EQ(exits, 1);

    // The background has no exit: its close box does nothing.
    closeBox(forms::bakgnd);
    EXPECT_TRUE(shown(forms::bakgnd));
}

// ---------------------------------------------------------------- Escape on the small forms

TEST_F(KeysTest, EscapeLeavesTheYearHelperAsItsExitDoes) {
    CalcInpt& calc = show<CalcInpt>(forms::CalcInpt);
    calc.Calc.click();
    // The result must stand before the helper is opened, or the zero rows expected at the end
    // would prove nothing.
    ASSERT_NE(state().ResultRows, 0);
    calc.SmalSav.click();
    Calcyear& year = get<Calcyear>(forms::Calcyear);
    activate(year.form());
    zeltest::type(year.inDeposit, "100");
    zeltest::type(year.inRate, "12");
    year.Calc.click();
    // Escape comes after the helper has calculated from 100 and 12, so the zeros expected below
    // show that its figures are gone, not that none were entered.
    press(year.inRate, Qt::Key_Escape);
    settle();
    // The helper must be unloaded and not merely hidden, so nothing of this visit is left in it
    // for the next one.
    EXPECT_FALSE(app->isLoaded(forms::Calcyear));
    EXPECT_EQ(state().InputValues(7), cur(0));
    EXPECT_EQ(state().InputValues(8), cur(0));
    EXPECT_EQ(state().ResultRows, 0) << "the calculator resets its result as after Exit";
    EXPECT_EQ(state().EntryActive, 0);
}

TEST_F(KeysTest, EscapeLeavesTheSettingsAsTheirExitDoesKeepingWhatWasTyped) {
    get<mainmenu>(forms::mainmenu).button("PtrFnt").click();
    SymbolFonts& settings = get<SymbolFonts>(forms::SymbolFonts);
    activate(settings.form());
    zeltest::type(settings.InMyName, "Ann");
    // No other box takes the focus before Escape, so the exit itself has to pick up the name that
    // has just been typed.
    press(settings.InMyName, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(app->isLoaded(forms::SymbolFonts));
    EXPECT_EQ(state().UserName, "Ann");
    // Escape saves here, unlike in the record prompt, where it drops what was typed. The "$" comes
    // from SetUp, and the line ends in CR LF.
    EXPECT_EQ(folder.read("Personal.zlp"), "\"$\",0,\"Ann\"\r\n");
    EXPECT_TRUE(shown(forms::mainmenu));
}

TEST_F(KeysTest, EscapeCancelsTheRecordPromptAndTheEntryRowStaysAsItWas) {
    Dbase& entry = openDatabase();
    // An unfinished entry is left in the row so that the test can tell whether the prompt
    // disturbed it.
    zeltest::type(entry.InValue, "99");
    entry.CorrRecord.click();
    InRecNum& prompt = get<InRecNum>(forms::InRecNum);
    zeltest::type(prompt.CurVal, "2");
    press(prompt.CurVal, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(app->isLoaded(forms::InRecNum));
    // Still 0, so the 2 typed into the prompt was not taken as the record to correct. The mode,
    // the typed 99 and the caption below show that the entry form did not start a correction
    // either.
    EXPECT_EQ(state().CorrectRecordNumber, 0);
    EXPECT_EQ(state().FormMode, 0);
    EXPECT_EQ(entry.InValue.text(), "99");
    EXPECT_EQ(entry.InNew.caption(), "   New");
}

// ---------------------------------------------------------------- F1

struct HelpCase {
    const char* form;
    void (*open)(KeysTest&);
    const char* section;  // "" for the top of the page
};

class HelpTest : public KeysTest, public ::testing::WithParamInterface<HelpCase> {
public:
    using KeysTest::get;
    using KeysTest::openDatabase;
    using KeysTest::show;
    SharedState& shared() { return state(); }
    // F1 has to find the guide in the test's own folder, so the page is copied there from the
    // directory named by ZELVORA_RESOURCES. If that variable is not set, the assertion leaves
    // before a null pointer is made into a path, and GoogleTest does not run the test body.
    void SetUp() override {
        KeysTest::SetUp();
        const char* resources = std::getenv("ZELVORA_RESOURCES");
        ASSERT_NE(resources, nullptr);
        std::filesystem::copy_file(std::filesystem::path(resources) / "Trends.html", folder.file("Trends.html"));
    }
};

const HelpCase kHelps[] = {
    {forms::mainmenu, [](KeysTest&) {}, "menu"},
    {forms::CalcInpt, [](KeysTest& t) { openCalculator<CalcInpt>(t, forms::CalcInpt); }, "growth"},
    {forms::CalcInpt,
     [](KeysTest& t) {
         // The mode is set before the form is shown. The same calculator form then leads to
         // "comparisons" and not to "growth".
         static_cast<HelpTest&>(t).shared().FormMode = 2;
         static_cast<HelpTest&>(t).show<CalcInpt>(forms::CalcInpt);
     },
     "comparisons"},
    {forms::Calcyear, [](KeysTest& t) { static_cast<HelpTest&>(t).show<CalcInpt>(forms::CalcInpt).SmalSav.click(); },
     "yearhelper"},
    {forms::Income, [](KeysTest& t) { static_cast<HelpTest&>(t).show<Income>(forms::Income); }, "retirement"},
    {forms::PlanK, [](KeysTest& t) { static_cast<HelpTest&>(t).show<PlanK>(forms::PlanK); }, "plank"},
    {forms::CalCaptl, [](KeysTest& t) { static_cast<HelpTest&>(t).show<CalCaptl>(forms::CalCaptl); }, "capital"},
    {forms::FindComp, [](KeysTest& t) { static_cast<HelpTest&>(t).show<FindComp>(forms::FindComp); }, "compound"},
    {forms::Graphics,
     [](KeysTest& t) {
         CalcInpt& calc = static_cast<HelpTest&>(t).show<CalcInpt>(forms::CalcInpt);
         calc.Calc.click();
         calc.Graphs.click();
     },
     ""},
    {forms::SymbolFonts, [](KeysTest& t) { static_cast<HelpTest&>(t).show<SymbolFonts>(forms::SymbolFonts); },
     "settings"},
    {forms::Trendmenu, [](KeysTest& t) { static_cast<HelpTest&>(t).show<Trendmenu>(forms::Trendmenu); }, "database"},
    {forms::Dbase, [](KeysTest& t) { static_cast<HelpTest&>(t).openDatabase(); }, "database"},
    {forms::InRecNum, [](KeysTest& t) { static_cast<HelpTest&>(t).openDatabase().CorrRecord.click(); }, "database"},
    {forms::Averatios, [](KeysTest& t) { static_cast<HelpTest&>(t).openDatabase().ToRatios.click(); }, "averages"},
    {forms::TrendGraph,
     [](KeysTest& t) {
         auto& test = static_cast<HelpTest&>(t);
         test.openDatabase().Exitbut.click();
         test.get<Trendmenu>(forms::Trendmenu).ShowTGraph.click();
     },
     "trendchart"},
};

TEST_P(HelpTest, FOneOpensTheGuideAtTheFormsSection) {
    const HelpCase& c = GetParam();
    c.open(*this);
    settle();
    platform::Form& form = app->load(c.form).form();
    activate(form);
    // The key goes to the widget that has the focus, as a real key press would. The two assertions
    // make sure that there is one and that it belongs to this form; otherwise another form's
    // section might be tested.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->window(), platform::widgetOf(form));
    QTest::keyClick(focus, Qt::Key_F1);
    EXPECT_EQ(platform::helpPageShown(), folder.file("Trends.html"));
    EXPECT_EQ(platform::helpSectionShown(), c.section);
    // The section is one the page has.
    if (*c.section) {
        // The copied page must really have the anchor, for example name="menu". A browser given a
        // name that is not there simply opens the page without going to the section. The case with
        // no section has nothing to look for.
        EXPECT_NE(folder.read("Trends.html").find("name=\"" + std::string(c.section) + "\""), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, HelpTest, ::testing::ValuesIn(kHelps),
                         [](const ::testing::TestParamInfo<HelpCase>& info) {
                             // The calculator has two cases, so its name alone would clash. The
                             // section sets them apart as growth and comparisons, and a case
                             // without a section gets "top".
                             return std::string(info.param.form) + "_" +
                                    (*info.param.section ? info.param.section : "top");
                         });

// ---------------------------------------------------------------- the editing keys

// Ctrl+A and Ctrl+C in every kind of input box: the text is copied whole, the
// box keeps it, nothing is armed and no result is reset. Ctrl+V then pastes
// as typing does: into the emptied box of a calculator.
struct CopyCase {
    const char* box;
    // Brings the box into the state to be copied from and returns a reference to it. The box
    // belongs to its form, so the reference outlives the call.
    platform::Control& (*open)(KeysTest&);
    // Shows how a box treats new text: "2500" where the first key empties it, the old text
    // followed by 2500 where it does not.
    const char* pasted;  // what the box shows after pasting "2500"
};

class CopyTest : public KeysTest, public ::testing::WithParamInterface<CopyCase> {
public:
    using KeysTest::get;
    using KeysTest::openDatabase;
    using KeysTest::show;
    SharedState& shared() { return state(); }
};

const CopyCase kCopies[] = {
    {"a calculator's amount",
     [](KeysTest& t) -> platform::Control& {
         CalcInpt& calc = static_cast<CopyTest&>(t).show<CalcInpt>(forms::CalcInpt);
         // Leaves a result standing, so that the test can see whether copying resets it.
         calc.Calc.click();
         return calc.InInvest;
     },
     "2500"},
    {"a calculator's term",
     [](KeysTest& t) -> platform::Control& {
         CalcInpt& calc = static_cast<CopyTest&>(t).show<CalcInpt>(forms::CalcInpt);
         calc.Calc.click();
         return calc.InTerm;
     },
     "2500"},
    {"the compound rate's cost",
     [](KeysTest& t) -> platform::Control& {
         FindComp& f = static_cast<CopyTest&>(t).show<FindComp>(forms::FindComp);
         zeltest::type(f.InCost, "1000");
         // Moves the focus away to finish the entry of 1000. The test then comes back to a box
         // with a settled figure, and the paste has to replace it.
         f.NamInv.setFocus();
         return f.InCost;
     },
     "2500"},
    {"the year helper's amount",
     [](KeysTest& t) -> platform::Control& {
         auto& test = static_cast<CopyTest&>(t);
         test.show<CalcInpt>(forms::CalcInpt).SmalSav.click();
         Calcyear& year = test.get<Calcyear>(forms::Calcyear);
         activate(year.form());
         zeltest::type(year.inDeposit, "100");
         year.inRate.setFocus();
         return year.inDeposit;
     },
     "2500"},
    {"the entry form's value",
     [](KeysTest& t) -> platform::Control& {
         Dbase& entry = static_cast<CopyTest&>(t).openDatabase();
         // This box is not emptied by the first key, so 2500 is added to the 12.75 and gives
         // "12.752500".
         entry.InValue.setText("12.75");
         return entry.InValue;
     },
     "12.752500"},
    {"the settings' name",
     [](KeysTest& t) -> platform::Control& {
         // The name is set before the form is shown, so the box opens with "Ann" in it.
         static_cast<CopyTest&>(t).shared().UserName = "Ann";
         return static_cast<CopyTest&>(t).show<SymbolFonts>(forms::SymbolFonts).InMyName;
     },
     "Ann2500"},
    {"the settings' currency symbol",
     [](KeysTest& t) -> platform::Control& {
         // Only one character remains in this box: of the pasted 2500 it ends up with the last 0.
         return static_cast<CopyTest&>(t).show<SymbolFonts>(forms::SymbolFonts).InCurrency;
     },
     "0"},
    {"the record prompt",
     [](KeysTest& t) -> platform::Control& {
         auto& test = static_cast<CopyTest&>(t);
         test.openDatabase().CorrRecord.click();
         InRecNum& prompt = test.get<InRecNum>(forms::InRecNum);
         prompt.CurVal.setText("3");
         return prompt.CurVal;
     },
     "32500"},
};

std::string textOf(platform::Control& box) {
    // A combo box is tried first. For anything that is neither that nor a text box, the cast to a
    // reference below throws std::bad_cast, which fails the test.
    if (auto* combo = dynamic_cast<platform::ComboBox*>(&box)) return combo->text();
    return dynamic_cast<platform::TextBox&>(box).text();
}

QWidget* keysOf(platform::Control& box) {
    return zeltest::keysOf(box);
}

TEST_P(CopyTest, CopyKeepsTheBoxAndStartsNoEntryAndPasteTypes) {
    const CopyCase& c = GetParam();
    platform::Control& box = c.open(*this);
    settle();
    activate(box.form());
    box.setFocus();
    // Read once the focus is in the box, because entering or leaving can change how a figure is
    // written. This is the text that Ctrl+A and Ctrl+C will find.
    const std::string before = textOf(box);
    const auto rows = state().ResultRows;
    const auto entry = state().EntryActive;
    const int beeps = platform::beepCount();
    // A known other text, so a copy that did nothing would be noticed.
    QApplication::clipboard()->setText("old");
    QTest::keyClick(keysOf(box), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keysOf(box), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), before);
    EXPECT_EQ(textOf(box), before);
    EXPECT_EQ(state().ResultRows, rows);
    EXPECT_EQ(state().EntryActive, entry);
    // A refused key beeps, so an unchanged count shows that both shortcuts were accepted.
    EXPECT_EQ(platform::beepCount(), beeps);

    // Paste: the text goes in through the same keys as typing.
    QApplication::clipboard()->setText("2500");
    auto* edit = qobject_cast<QLineEdit*>(keysOf(box));
    // The widget that takes the keys may be the line edit itself or, as with a combo box, one that
    // contains it.
    if (!edit) edit = keysOf(box)->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // Putting the cursor at the end also drops the selection that Ctrl+A left. With it still there
    // the paste would replace the text, and the name box would show "2500" and not "Ann2500".
    edit->setCursorPosition(edit->text().size());
    QTest::keyClick(keysOf(box), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textOf(box), c.pasted);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfBox, CopyTest, ::testing::ValuesIn(kCopies),
                         [](const ::testing::TestParamInfo<CopyCase>& info) {
                             std::string name;
                             for (const char* p = info.param.box; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(KeysTest, CutAndUndoInACalculatorBoxCountAsAnEditAndTheBoxIsConverted) {
    CalcInpt& calc = show<CalcInpt>(forms::CalcInpt);
    calc.Calc.click();
    ASSERT_NE(state().ResultRows, 0);
    QLineEdit* edit = platform::lineEditOf(calc.InTerm);
    calc.InTerm.setFocus();
    // Selects just the last character of the term, the 5 that the clipboard is expected to hold
    // after the cut.
    edit->setSelection(static_cast<int>(edit->text().size()) - 1, 1);
    QTest::keyClick(keysOf(calc.InTerm), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "5");
    EXPECT_EQ(state().ResultRows, 0) << "the cut changed the term";
    // Leaving the box is what converts its text. Until then only the result has been reset; now
    // the remaining 2 becomes the input value and the box is written anew at its full width.
    calc.Calc.setFocus();
    EXPECT_EQ(state().InputValues(4), cur(2));
    EXPECT_EQ(calc.InTerm.text(), field("2", 21));
}

// Escape and a control key that is no editing key type nothing: the box keeps
// its figure and the standing result stays, with the beep of a refused key.
TEST_F(KeysTest, EscapeAndOtherControlKeysLeaveACalculatorBoxAsItWas) {
    struct Key {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier},
                        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier},
                        {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier}};
    CalcInpt& calc = show<CalcInpt>(forms::CalcInpt);
    calc.Calc.click();
    const auto rows = state().ResultRows;
    // With no rows at the start, "the result stays" would hold even if a key had reset it.
    ASSERT_NE(rows, 0);
    for (const Key& k : keys) {
        SCOPED_TRACE(k.what);
        calc.InLumpInv.setFocus();
        const std::string before = calc.InLumpInv.text();
        // Counted afresh for each key, so that one beep is expected per refused key and not a
        // running total.
        const int beeps = platform::beepCount();
        QTest::keyClick(keysOf(calc.InLumpInv), k.key, k.modifiers);
        EXPECT_EQ(calc.InLumpInv.text(), before) << k.what;
        EXPECT_EQ(state().ResultRows, rows) << k.what;
        EXPECT_EQ(state().EntryActive, 0) << k.what;
        EXPECT_EQ(platform::beepCount(), beeps + 1) << k.what;
    }
}

// ---------------------------------------------------------------- the keypad

TEST_F(KeysTest, TheKeypadsCommaIsTheDecimalPointInTheBoxesForFigures) {
    // Sends a comma that carries the keypad modifier, built by hand so that key, modifier and text
    // are exactly these. sendEvent() handles an event before it returns and does not take it over,
    // so both can live on the stack.
    const auto keypadDecimal = [](platform::Control& box) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Comma, Qt::KeypadModifier, ",");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Comma, Qt::KeypadModifier, ",");
        QApplication::sendEvent(keysOf(box), &press);
        QApplication::sendEvent(keysOf(box), &release);
    };
    CalcInpt& calc = show<CalcInpt>(forms::CalcInpt);
    zeltest::type(calc.InLumpInv, "1234");
    keypadDecimal(calc.InLumpInv);
    QTest::keyClicks(keysOf(calc.InLumpInv), "56");
    // Leaving the box converts it: 1234, the keypad key and 56 must give 1234.56. Had the comma
    // been dropped or taken as a grouping sign, the value would be 123456.
    calc.InInvest.setFocus();
    EXPECT_EQ(state().InputValues(1), cur(1234.56));
    EXPECT_EQ(calc.InLumpInv.text(), field("$1,234.56", 18));
    // Goes back to the main menu first, as openDatabase() starts from there.
    calc.ExitButton.click();
    settle();

    Dbase& entry = openDatabase();
    zeltest::type(entry.InValue, "13");
    keypadDecimal(entry.InValue);
    QTest::keyClicks(keysOf(entry.InValue), "5");
    // The entry form's box is read without leaving it, so the text is as typed, with a point where
    // the comma was sent.
    EXPECT_EQ(entry.InValue.text(), "13.5");
}

}  // namespace
