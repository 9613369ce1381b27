// Files in daily use, through the program's own flows: what is not a small
// regular file is refused at once when the database or the settings are
// opened, a full disk never replaces a file by a cut one and is reported, and
// a file name with quotes, blanks or letters beyond ASCII is opened and saved
// as itself by the real file dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileLock.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/TextFiles.h"
#include "shell/MainMenu.h"
#include "shell/PersonalSettings.h"
#include "support/DialogScript.h"
#include "support/FileSizeLimit.h"
#include "support/Fixture.h"
#include "support/TestLocale.h"
#include "trend/Dbase.h"
#include "trend/Trendmenu.h"

using namespace zel;
using zeltest::FileSizeLimit;
using zeltest::namesIn;
using zeltest::ProgramFixture;

namespace {

const std::string& kExample = zeltest::kExampleDatabase;

// What cannot be read as a database or a settings file, made at a path.
struct Unreadable {
    const char* what;
    std::function<void(const std::string& path)> make;
};

std::vector<Unreadable> unreadableKinds() {
    return {
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a sparse file of 2 GB",
         [](const std::string& p) {
             std::ofstream(p) << kExample;
             std::filesystem::resize_file(p, 2LL << 30);
         }},
        {"a folder", [](const std::string& p) { std::filesystem::create_directories(p); }},
    };
}

class FileSafetyTest : public ::testing::Test, public ProgramFixture {
protected:
    void SetUp() override { app->state.TodayText = formatDate(today(), "Short Date"); }
    zeltest::TestLocale locale{"en_US"};

    SharedState& state() { return app->state; }
    bool shown(const char* name) { return app->isLoaded(name) && app->load(name).form().visible(); }
    Trendmenu& menu() { return app->get<Trendmenu>("Trendmenu"); }
    Dbase& entry() { return app->get<Dbase>("Dbase"); }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& m : messages.asked()) out.push_back(m.title);
        return out;
    }
};

// ---------------------------------------------------------------- reading what is no file

TEST_F(FileSafetyTest, OpeningWhatIsNoDatabaseFileGivesTheLoadingErrorAndKeepsTheFormsOnScreen) {
    zeltest::DialogScript dialog;
    app->show("Trendmenu");
    int tried = 0;
    for (const Unreadable& kind : unreadableKinds()) {
        SCOPED_TRACE(kind.what);
        const std::string path = folder.file("x-" + std::to_string(++tried) + ".zlv");
        kind.make(path);
        messages.clear();
        dialog.answers.push_back(path);
        menu().LoadaFile.click();  // a named pipe would wait here for good
        settle();
        EXPECT_EQ(titles(), std::vector<std::string>{"Loading Error"});
        EXPECT_EQ(state().RecordCount, 0);
        EXPECT_TRUE(shown("Dbase"));
        EXPECT_FALSE(platform::hourglassShown());
        entry().Exitbut.click();
        settle();
        EXPECT_TRUE(shown("Trendmenu"));
    }
}

TEST_F(FileSafetyTest, ASettingsFileThatIsNoFileStartsTheProgramWithTheDefaults) {
    for (const Unreadable& kind : unreadableKinds()) {
        ProgramFixture program;
        kind.make(program.folder.file(kPersonalFileName));
        program.start();  // a named pipe would stop the start here
        EXPECT_TRUE(program.app->load("mainmenu").form().visible()) << kind.what;
        EXPECT_EQ(program.app->state.CurrencySymbol, "$") << kind.what;
        EXPECT_EQ(program.app->state.PrinterFontChoice, 0) << kind.what;
        EXPECT_EQ(program.app->state.UserName, "") << kind.what;
        EXPECT_TRUE(program.messages.asked().empty()) << kind.what;
    }
}

// ---------------------------------------------------------------- a full disk

TEST_F(FileSafetyTest, ADatabaseSaveOnAFullDiskIsReportedAndTheOldFileStays) {
    zeltest::DialogScript dialog;
    app->show("Trendmenu");
    folder.write("Growth.zlv", kExample);
    dialog.answers.push_back(folder.file("Growth.zlv"));
    menu().LoadaFile.click();
    settle();
    ASSERT_EQ(state().RecordCount, 3);
    entry().Exitbut.click();
    settle();
    state().DataChanged = 1;
    state().TrendData(2, 1) = 13.5;  // the file on the disk is the old one now

    messages.clear();
    dialog.answers.push_back(folder.file("Growth.zlv"));
    {
        FileSizeLimit full(20);
        menu().Saveafile.click();
    }
    EXPECT_EQ(titles(), std::vector<std::string>{"Saving Error"});
    EXPECT_NE(messages.last().text.find("File too large"), std::string::npos) << messages.last().text;
    EXPECT_EQ(folder.read("Growth.zlv"), kExample);
    // No temporary file is left beside it, only the lock of the open database.
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"Growth.zlv", ".~lock.Growth.zlv#"}));
    EXPECT_EQ(state().DataChanged, 1);  // the records are still unsaved
    EXPECT_TRUE(shown("Trendmenu"));
}

TEST_F(FileSafetyTest, TheSettingsOnAFullDiskAreNotWrittenAndTheOldFileStays) {
    const std::string old = "\"\xC2\xA3\",6,\"Ann Lee\"\r\n";
    folder.write(kPersonalFileName, old);
    state().UserName = "Someone with a much longer name than before";
    platform::FileResult result;
    {
        FileSizeLimit full(8);
        result = writePersonalFile(folder.file(kPersonalFileName), state());
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "File too large");
    EXPECT_EQ(folder.read(kPersonalFileName), old);
}

TEST_F(FileSafetyTest, APrintoutThatCannotBeWrittenWholeIsAFailureNotASavedPdf) {
    platform::Printer& printer = platform::printer();
    for (int i = 0; i < 120; ++i) printer.printLine("Line " + std::to_string(i) + " of a listing that fills pages");
    bool sent = true;
    {
        FileSizeLimit full(2000);
        sent = printer.endDoc();
    }
    EXPECT_FALSE(sent);
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.asked()[0].title, "Printer");
    EXPECT_NE(messages.asked()[0].text.find("could not be made"), std::string::npos) << messages.asked()[0].text;
    EXPECT_NE(messages.asked()[0].text.find("File too large"), std::string::npos) << messages.asked()[0].text;
    EXPECT_TRUE(printer.lastDestination().empty());
    const std::filesystem::path printouts = folder.path() / "Printouts";
    if (std::filesystem::exists(printouts)) {
        EXPECT_TRUE(namesIn(printouts).empty()) << "no cut PDF is left behind";
    }

    // With room on the disk the same printout is saved.
    messages.clear();
    printer.printLine("Line 1");
    EXPECT_TRUE(printer.endDoc());
    EXPECT_EQ(namesIn(printouts).size(), 1u);
}

// ---------------------------------------------------------------- names the dialog must take whole

// The real dialog, answered once it is up: `act` gets it and its name box.
void whenTheDialogShows(std::function<void(QFileDialog*, QLineEdit*)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        act(dialog, edit);
    });
}

// Answers Yes should the dialog ask whether to replace the file, and closes
// any other message it shows (a file it cannot find).
void replaceWhenAsked() {
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->reject();
    });
}

// Presses Enter in the name box, as the user does.
void enter(QFileDialog* dialog, QLineEdit* edit) {
    replaceWhenAsked();
    QApplication::setActiveWindow(dialog);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    if (dialog->isVisible()) dialog->reject();  // Enter did nothing: the test sees a cancel
}

// Puts the name into the box, as a paste does (typed key by key, the box's
// completion list takes some of the keys), and clicks Open or Save.
void typeAndClick(QFileDialog* dialog, QLineEdit* edit, const QString& name) {
    QApplication::setActiveWindow(dialog);
    edit->setFocus();
    edit->setText(name);
    QApplication::processEvents();
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    QPushButton* accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                                          : QDialogButtonBox::Save);
    ASSERT_NE(accept, nullptr);
    EXPECT_TRUE(accept->isEnabled()) << name.toStdString();
    replaceWhenAsked();
    QTest::mouseClick(accept, Qt::LeftButton);
    if (dialog->isVisible()) dialog->reject();  // the click did nothing: the test sees a cancel
}

const char* const kHardNames[] = {
    "My \"Fund\".zlv",
    "\"Fund\"",
    "Best \"Bond\" fund.zlv",  // read as a list, "Bond.zlv", which is not there
    "Two  blanks and one more .zlv",
    "Caf\xC3\xA9 \xE2\x82\xAC \xE6\xA0\xAA.zlv",
};

TEST_F(FileSafetyTest, TheOpenDialogGivesATypedNameWhole) {
    folder.write("Fund.zlv", "decoy");  // what the name with quotes must not turn into
    for (const char* name : kHardNames) {
        const std::string wanted = std::string(name).find('.') == std::string::npos ? std::string(name) + ".zlv" : name;
        folder.write(wanted, kExample);
        whenTheDialogShows([name](QFileDialog* d, QLineEdit* edit) { typeAndClick(d, edit, QString::fromUtf8(name)); });
        const std::optional<std::string> chosen =
            platform::fileDialog({platform::FileDialogMode::Open, "Open", "Zelvora Database (*.zlv)|*.zlv",
                                  folder.path().string(), "", "zlv"});
        EXPECT_EQ(chosen, folder.file(wanted)) << name;
    }
}

TEST_F(FileSafetyTest, TheSaveDialogGivesATypedOrOfferedNameWhole) {
    for (const char* name : kHardNames) {
        const std::string wanted = std::string(name).find('.') == std::string::npos ? std::string(name) + ".zlv" : name;
        // Typed.
        whenTheDialogShows([name](QFileDialog* d, QLineEdit* edit) { typeAndClick(d, edit, QString::fromUtf8(name)); });
        std::optional<std::string> chosen =
            platform::fileDialog({platform::FileDialogMode::Save, "Save As", "Zelvora Database (*.zlv)|*.zlv",
                                  folder.path().string(), "", "zlv"});
        EXPECT_EQ(chosen, folder.file(wanted)) << name;
        // Offered, and taken with Enter.
        whenTheDialogShows(enter);
        chosen = platform::fileDialog({platform::FileDialogMode::Save, "Save As", "Zelvora Database (*.zlv)|*.zlv",
                                       folder.path().string(), wanted, "zlv"});
        EXPECT_EQ(chosen, folder.file(wanted)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("Fund.zlv")));
}

TEST_F(FileSafetyTest, ADatabaseOpenedUnderAHardNameIsSavedUnderTheSameName) {
    app->show("Trendmenu");
    for (const char* name : kHardNames) {
        SCOPED_TRACE(name);
        const std::string wanted = std::string(name).find('.') == std::string::npos ? std::string(name) + ".zlv" : name;
        folder.write(wanted, kExample);
        whenTheDialogShows([name](QFileDialog* d, QLineEdit* edit) { typeAndClick(d, edit, QString::fromUtf8(name)); });
        menu().LoadaFile.click();
        settle();
        ASSERT_EQ(state().RecordCount, 3);
        EXPECT_EQ(state().FileInMemory, wanted);
        EXPECT_EQ(state().DialogStartName, wanted);
        entry().Exitbut.click();
        settle();

        // The save dialog offers the name; Enter takes it, and the same file is written again.
        state().TrendData(2, 1) = 13.5;
        state().DataChanged = 1;
        const std::set<std::string> before = namesIn(folder.path());
        whenTheDialogShows(enter);
        menu().Saveafile.click();
        settle();
        EXPECT_TRUE(messages.asked().empty());
        EXPECT_EQ(state().DataChanged, 0);
        EXPECT_EQ(namesIn(folder.path()), before);
        EXPECT_NE(folder.read(wanted), kExample);
        EXPECT_EQ(folder.read(wanted).find("1,#1996-03-15#,13.5\r\n"), kExample.find("1,#1996-03-15#"));
    }
}

TEST_F(FileSafetyTest, ANameThatIsNoUtf8IsOpenedAndSavedAsItsOwnBytes) {
    app->show("Trendmenu");
    // Named in Windows-1252 by another program: the dialog shows U+FFFD for the byte that is no UTF-8.
    const std::string name = "Caf\xE9 fund.zlv";
    folder.write(name, kExample);
    const QString shown = QString::fromUtf8("Caf\xEF\xBF\xBD fund.zlv");
    // Chosen as the dialog shows it, as a click in its list puts it into the name box.
    whenTheDialogShows([shown](QFileDialog* d, QLineEdit* edit) { typeAndClick(d, edit, shown); });
    menu().LoadaFile.click();
    settle();
    ASSERT_EQ(state().RecordCount, 3);
    EXPECT_EQ(state().FileInMemory, name);
    EXPECT_EQ(state().DialogStartName, name);
    EXPECT_TRUE(std::filesystem::exists(platform::lockFilePath(folder.file(name))));
    entry().Exitbut.click();
    settle();

    // The save dialog offers it; Enter takes it, the replace question is answered Yes, and the same file is written.
    state().TrendData(2, 1) = 13.5;
    state().DataChanged = 1;
    const std::set<std::string> before = namesIn(folder.path());
    whenTheDialogShows(enter);
    menu().Saveafile.click();
    settle();
    EXPECT_TRUE(messages.asked().empty()) << messages.last().text;
    EXPECT_EQ(state().DataChanged, 0);
    EXPECT_EQ(namesIn(folder.path()), before) << "no file of another name";
    EXPECT_NE(folder.read(name).find("1,#1996-03-15#,13.5\r\n"), std::string::npos);
}

}  // namespace
