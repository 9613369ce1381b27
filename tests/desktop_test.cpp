// How the program fits a Linux desktop: where an installed copy keeps the
// user's files, the settings and the last file used between runs, the paper
// a PDF is made on, and the names a screen reader reads.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FormRegistry.h"
#include "calculators/growth/CalcInpt.h"
#include "platform/Places.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/MainMenu.h"
#include "shell/PersonalSettings.h"
#include "shell/SymbolFonts.h"
#include "shell/UserFiles.h"
#include "support/DialogScript.h"
#include "support/Fixture.h"
#include "support/Permissions.h"
#include "trend/Dbase.h"
#include "trend/TrendFile.h"
#include "trend/Trendmenu.h"

using namespace zel;
namespace fs = std::filesystem;

namespace {

using Environment = std::map<std::string, std::string>;

// The returned function holds its own copy of the map, so it stays valid after the argument is
// gone, as with the temporary maps given below. A variable that is not in the map reads as an
// empty string, so unset and empty look the same to the code under test.
platform::EnvironmentLookup lookup(const Environment& environment) {
    return [environment](const std::string& name) {
        auto it = environment.find(name);
        return it == environment.end() ? std::string() : it->second;
    };
}

// ---------------------------------------------------------------- places

TEST(DesktopPlaces, ACopyInItsOwnFolderKeepsItsFilesThereAndAnInstalledOneWhereTheDesktopSays) {
    // Only the build, bin and share folders are made. The home, config, docs and state folders are
    // never created here, so what is compared is the path worked out for each, not a folder found
    // on the disk.
    zeltest::TempFolder root;
    const std::string home = root.file("home");
    const std::string build = root.file("build/program");
    const std::string prefix = root.file("prefix");
    fs::create_directories(build);
    fs::create_directories(prefix + "/bin");
    fs::create_directories(prefix + "/share/zelvora");
    const std::string bin = prefix + "/bin";
    const std::string share = prefix + "/share/zelvora";

    // Two cases share this answer: one with no desktop variables, and one whose variables hold
    // relative paths. Both must give the same places. The two earlier settings files are expected
    // in this order, bin before share.
    const platform::ProgramPlaces underHome = {share,
                                               home + "/.config/zelvora/Personal.zlp",
                                               {bin + "/Personal.zlp", share + "/Personal.zlp"},
                                               home + "/Documents/Zelvora Printouts",
                                               home + "/Documents",
                                               home + "/.local/state/zelvora",
                                               home};
    // The build case sets XDG_STATE_HOME and still expects the state in the build folder, so the
    // variable counts for an installed copy and not for one in its own folder. The home folder is
    // HOME in every case.
    const struct {
        const char* what;
        std::string executableFolder;
        Environment environment;
        platform::ProgramPlaces expected;
    } cases[] = {
        {"a build: everything beside the program, the state included",
         build,
         {{"HOME", home}, {"XDG_STATE_HOME", root.file("state")}},
         {build, build + "/Personal.zlp", {}, build + "/Printouts", build, build, home}},
        {"installed, the desktop's folders named",
         bin,
         {{"HOME", home},
          {"XDG_CONFIG_HOME", root.file("config")},
          {"XDG_DOCUMENTS_DIR", root.file("docs")},
          {"XDG_STATE_HOME", root.file("state")}},
         {share,
          root.file("config") + "/zelvora/Personal.zlp",
          {bin + "/Personal.zlp", share + "/Personal.zlp"},
          root.file("docs") + "/Zelvora Printouts",
          root.file("docs"),
          root.file("state") + "/zelvora",
          home}},
        {"installed, the defaults under the home folder", bin, {{"HOME", home}}, underHome},
        {"installed, relative folders in the variables are passed over",
         bin,
         {{"HOME", home}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DOCUMENTS_DIR", "docs"}, {"XDG_STATE_HOME", "st"}},
         underHome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fields are compared one by one, so a failure names the place that is wrong, and
        // SCOPED_TRACE names the case.
        const platform::ProgramPlaces places = platform::desktopPlaces(c.executableFolder, lookup(c.environment));
        EXPECT_EQ(places.resourceFolder, c.expected.resourceFolder);
        EXPECT_EQ(places.settingsFile, c.expected.settingsFile);
        EXPECT_EQ(places.earlierSettingsFiles, c.expected.earlierSettingsFiles);
        EXPECT_EQ(places.printoutFolder, c.expected.printoutFolder);
        EXPECT_EQ(places.documentsFolder, c.expected.documentsFolder);
        EXPECT_EQ(places.stateFolder, c.expected.stateFolder);
        EXPECT_EQ(places.homeFolder, c.expected.homeFolder);
    }
}

TEST(DesktopPlaces, ACopyWhoseFolderCannotBeWrittenKeepsItsFilesWithTheUser) {
    zeltest::TempFolder root;
    const std::string program = root.file("program");
    fs::create_directories(program);
    // Read and execute without write: the folder can still be listed and entered, but no file can
    // be made in it.
    fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec);
    platform::ProgramPlaces places;
    {
        // Root may write whatever the permission bits say, so the answer depends on who asks. The
        // guard lasts for this block alone, and places is declared outside it so that the result
        // outlives the guard.
        zeltest::AsOrdinaryUser ordinary;
        places = platform::desktopPlaces(program, lookup({{"HOME", root.file("home")}}));
    }
    fs::permissions(program, fs::perms::owner_all);
    EXPECT_EQ(places.resourceFolder, program);  // its help pages are beside it
    EXPECT_EQ(places.settingsFile, root.file("home") + "/.config/zelvora/Personal.zlp");
    // One earlier file, not two: the program's folder is also its resource folder, while an
    // installed copy has bin and share apart.
    EXPECT_EQ(places.earlierSettingsFiles, std::vector<std::string>{program + "/Personal.zlp"});
    EXPECT_EQ(places.printoutFolder, root.file("home") + "/Documents/Zelvora Printouts");
    EXPECT_EQ(places.stateFolder, root.file("home") + "/.local/state/zelvora");
}

// Each source is tried only when the one before it gives nothing. The first case has both a
// variable and a list: /srv/docs wins over $HOME/Papers, though no such folder is made here.
TEST(DesktopPlaces, TheDocumentsFolderComesFromTheVariableElseTheDesktopsListElseTheHomeFolder) {
    zeltest::TempFolder root;
    const std::string home = root.file("home");
    const struct {
        const char* what;
        const char* userDirs;  // the desktop's list, or nullptr for none
        Environment environment;
        std::string expected;
    } cases[] = {
        {"the variable", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", {{"XDG_DOCUMENTS_DIR", "/srv/docs"}}, "/srv/docs"},
        {"the list, under the home folder",
         "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         {},
         home + "/Dokumente"},
        {"the list, an absolute folder", "XDG_DOCUMENTS_DIR=\"/data/papers\"\n", {}, "/data/papers"},
        {"the list names none", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", {}, home + "/Documents"},
        {"no list", nullptr, {}, home + "/Documents"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a config folder of its own, named after its description, so a list
        // written for one case is not found by the next. The descriptions must therefore stay
        // different from each other and free of slashes.
        const std::string configName = std::string("config-") + c.what;
        const std::string config = root.file(configName);
        fs::create_directories(config);
        // With nullptr the config folder exists but is empty, which is how the last case has no
        // list.
        if (c.userDirs) root.write(configName + "/user-dirs.dirs", c.userDirs);
        // A copy, since the table is const. HOME is what $HOME in the list stands for, so
        // "$HOME/Dokumente" becomes home + "/Dokumente", and XDG_CONFIG_HOME is where the list is
        // looked for.
        Environment environment = c.environment;
        environment["HOME"] = home;
        environment["XDG_CONFIG_HOME"] = config;
        EXPECT_EQ(platform::documentsFolder(lookup(environment)), c.expected);
    }
}

// ---------------------------------------------------------------- the user's files

// The program as an installed copy over temporary folders: what it ships in
// one, the user's settings, documents and state in others.
class InstalledCopyTest : public ::testing::Test {
protected:
    // The folders of the settings file, the printouts and the state are left unmade, so the
    // program has to create them itself when it first writes there.
    InstalledCopyTest() {
        places.resourceFolder = root.file("share");
        places.settingsFile = root.file("config/zelvora/Personal.zlp");
        places.earlierSettingsFiles = {root.file("bin/Personal.zlp")};
        places.printoutFolder = root.file("Documents/Zelvora Printouts");
        places.documentsFolder = root.file("Documents");
        places.stateFolder = root.file("state/zelvora");
        fs::create_directories(root.file("bin"));
        fs::create_directories(root.file("share"));
        fs::create_directories(root.file("Documents"));
    }
    // Stopping here ends the App and settles while the message log, the dialog script and the
    // folders still exist, since members are destroyed only after this body has run.
    ~InstalledCopyTest() override { stop(); }
    // A run of the program: a fresh App over the same places, the main menu shown.
    App& start() {
        // The old run has to end before the new App is built. The assignment alone would construct
        // the new one first, and two runs would then share the same places for a moment.
        stop();
        app = std::make_unique<App>(places);
        zel::registerProgramForms(*app);
        app->show(forms::mainmenu);
        return *app;
    }
    // Resetting an empty pointer does nothing, so this can be called before the first start() and
    // twice in a row, as when a test calls stop() and then start().
    void stop() {
        app.reset();
        zeltest::ProgramFixture::settle();
    }
    // Needs the main menu up, as start() leaves it. The name is put in the box and in the state as
    // well, so the outcome does not hang on setText() alone passing it on. The click on ExitFonts
    // is what leaves the form and gets the settings written.
    void leaveSettingsWith(const std::string& name) {
        app->get<mainmenu>(forms::mainmenu).button("PtrFnt").click();
        SymbolFonts& settings = app->get<SymbolFonts>(forms::SymbolFonts);
        settings.InMyName.setText(name);
        app->state.UserName = name;
        settings.ExitFonts.click();
        zeltest::ProgramFixture::settle();
    }
    // Opens a database through the database menu, the dialog answering with the path.
    void openThroughTheMenu(const std::string& path) {
        // The answer is queued before the click, because the dialog asks for it while the click is
        // being handled.
        dialog.answers.push_back(path);
        app->show(forms::Trendmenu);
        app->get<Trendmenu>(forms::Trendmenu).LoadaFile.click();
        zeltest::ProgramFixture::settle();
    }
    // Unlike opening, this does not show the database menu: the caller must have it up and records
    // in memory.
    void saveThroughTheMenu(const std::string& path) {
        dialog.answers.push_back(path);
        app->get<Trendmenu>(forms::Trendmenu).Saveafile.click();
        zeltest::ProgramFixture::settle();
    }

    // The folders are declared first and the App last. Members are destroyed in the reverse order,
    // so the App never outlives the files and scripts it works with.
    zeltest::TempFolder root;
    zeltest::MessageLog messages;
    zeltest::DialogScript dialog;
    platform::ProgramPlaces places;
    std::unique_ptr<App> app;
};

TEST_F(InstalledCopyTest, SettingsBesideTheProgramAreReadUntilTheUsersOwnAreWritten) {
    // The first field is the currency symbol, a pound sign as two bytes of UTF-8, and the last is
    // the user's name. The file lies in the earlier place, while the user's own settings file does
    // not exist yet.
    root.write("bin/Personal.zlp", "\"\xC2\xA3\",6,\"Ann Lee\"\r\n");
    start();
    EXPECT_EQ(app->state.UserName, "Ann Lee");
    EXPECT_EQ(app->state.CurrencySymbol, "\xC2\xA3");

    // Leaving the settings writes the user's own file, its folder made first; the old one stays as it was.
    leaveSettingsWith("Bo Ek");
    EXPECT_TRUE(messages.asked().empty());
    // Only the name differs from the earlier file: the symbol and the number were read from there
    // and are written on unchanged.
    EXPECT_EQ(root.read("config/zelvora/Personal.zlp"), "\"\xC2\xA3\",6,\"Bo Ek\"\r\n");
    EXPECT_EQ(root.read("bin/Personal.zlp"), "\"\xC2\xA3\",6,\"Ann Lee\"\r\n");

    // The next run reads the user's own.
    start();
    // Both files exist now, so "Bo Ek" shows that the user's own is preferred. "Ann Lee" here
    // would mean the earlier file was read again.
    EXPECT_EQ(app->state.UserName, "Bo Ek");
}

// The dialog script belongs to the fixture and not to the App, so its record of questions grows
// across the restarts: four dialogs in all, found at indexes 0 to 3.
TEST_F(InstalledCopyTest, OpenAndSaveStartWhereTheLastFileWasAlsoAfterARestart) {
    const std::string kFile = "1,1,\"Fund\",10\r\n1996,1.25\r\n1,#1996-03-15#,12.5\r\n";
    fs::create_directories(root.file("Funds"));
    root.write("Funds/Growth.zlv", kFile);

    // Nothing used yet: the documents folder, no name offered.
    start();
    openThroughTheMenu(root.file("Funds/Growth.zlv"));
    ASSERT_EQ(dialog.asked.size(), 1u);
    // The folder and name recorded are those the dialog was opened with, apart from the path it
    // was answered with.
    EXPECT_EQ(dialog.asked[0].folder, places.documentsFolder);
    EXPECT_EQ(dialog.asked[0].initialName, "");
    ASSERT_EQ(app->state.FileInMemory, "Growth.zlv") << messages.last().text;

    // A restart: the save dialog starts in that file's folder and offers its name.
    start();
    app->show(forms::Trendmenu);
    // The records go straight into the state without a file dialog, so this run has used no file
    // of its own. The folder and name offered below can then come only from what the run before
    // left behind.
    readTrendFile(kFile, app->state);  // records typed in, as far as the menu knows
    saveThroughTheMenu(root.file("Funds/Copy.zlv"));
    ASSERT_EQ(dialog.asked.size(), 2u);
    EXPECT_EQ(dialog.asked[1].mode, platform::FileDialogMode::Save);
    EXPECT_EQ(dialog.asked[1].folder, root.file("Funds"));
    EXPECT_EQ(dialog.asked[1].initialName, "Growth.zlv");
    // The next run opens this file, so there is no point in going on without it.
    ASSERT_TRUE(fs::exists(root.file("Funds/Copy.zlv")));

    // The file saved is now the last one: offered at the next open, after a restart too.
    start();
    openThroughTheMenu(root.file("Funds/Copy.zlv"));
    ASSERT_EQ(dialog.asked.size(), 3u);
    EXPECT_EQ(dialog.asked[2].folder, root.file("Funds"));
    EXPECT_EQ(dialog.asked[2].initialName, "Copy.zlv");

    // A folder that has gone: back to the documents folder.
    stop();
    // The run is ended first: an open database has a lock file beside it, which goes when the
    // program ends.
    fs::remove_all(root.file("Funds"));
    start();
    // This path does not exist and need not open. What counts is where the dialog started.
    openThroughTheMenu(root.file("missing.zlv"));
    ASSERT_EQ(dialog.asked.size(), 4u);
    EXPECT_EQ(dialog.asked[3].folder, places.documentsFolder);
    // The name goes with the folder: Copy.zlv is not offered in the documents folder, where it
    // never was.
    EXPECT_EQ(dialog.asked[3].initialName, "");
    // The settings file does not carry any of it.
    EXPECT_FALSE(fs::exists(places.settingsFile));
}

// ---------------------------------------------------------------- paper

TEST(LocalePaper, LetterInTheAmericasWhereItIsUsedAndThePhilippinesA4Elsewhere) {
    // The country is what follows the underscore, up to a dot or an at sign: es_CL.UTF-8@euro
    // gives CL and so Letter. In es_US_x that part is US_x, which is not US, so A4. Names without
    // a country, and the empty one, give A4 too.
    const struct {
        const char* locale;
        platform::Paper paper;
    } cases[] = {{"en_US.UTF-8", platform::Paper::Letter},
                 {"fr_CA.UTF-8", platform::Paper::Letter},
                 {"es_MX", platform::Paper::Letter},
                 {"fil_PH.UTF-8", platform::Paper::Letter},
                 {"es_CL.UTF-8@euro", platform::Paper::Letter},
                 {"de_DE.UTF-8", platform::Paper::A4},
                 {"en_GB.UTF-8", platform::Paper::A4},
                 {"es_US_x", platform::Paper::A4},
                 {"C.UTF-8", platform::Paper::A4},
                 {"POSIX", platform::Paper::A4},
                 {"", platform::Paper::A4}};
    for (const auto& c : cases) EXPECT_EQ(platform::paperOfLocale(c.locale), c.paper) << c.locale;
}

// The page size of a PDF as pdfinfo gives it ("595 x 842 pts (A4)").
std::string pdfPageSize(const std::string& path) {
    // Runs the pdfinfo tool. If it cannot start, takes over ten seconds or prints no such line,
    // the result is empty, which equals no expected size, so the test fails and does not hang.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(path)});
    if (!info.waitForFinished(10000)) return "";
    // The multiline option lets ^ and $ match at every line of the output, so the page size is
    // found wherever it stands among the other lines.
    const auto match = QRegularExpression(QStringLiteral("^Page size:\\s+(.*)$"), QRegularExpression::MultilineOption)
                           .match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).trimmed().toStdString() : "";
}

// Sets environment variables for one scope and puts the earlier values back at its end. A nullptr
// value removes the variable.
class ScopedEnvironment {
public:
    // The names are kept as pointers and not copied, so they must outlive the object, as string
    // literals do.
    explicit ScopedEnvironment(std::map<const char*, const char*> values) {
        for (auto [name, value] : values) {
            // The old value is read before the change. qgetenv() gives a null array for a variable
            // that is not set, which the destructor tells apart from one that is set but empty.
            saved_.emplace_back(name, qgetenv(name));
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_)
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
    }

private:
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

// LC_PAPER decides when it is set, and LANG only when it is not. The first two cases have the two
// disagree, so a mix-up would give the other paper.
TEST(LocalePaper, APdfMadeWithoutAPrinterIsOnTheLocalesPaperWithThePageAtTheTopLeft) {
    const struct {
        const char* lcPaper;
        const char* lang;
        const char* expected;
    } cases[] = {{"de_DE.UTF-8", "en_US.UTF-8", "595 x 842 pts (A4)"},
                 {"en_US.UTF-8", "de_DE.UTF-8", "612 x 792 pts (letter)"},
                 {nullptr, "en_CA.UTF-8", "612 x 792 pts (letter)"}};
    zeltest::TempFolder folder;
    zeltest::MessageLog messages;
    platform::Printer& printer = platform::printer();
    printer.setPdfOnly(true);
    printer.setPdfFolder(folder.file("Printouts"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lcPaper ? c.lcPaper : c.lang);
        // LC_ALL would override both of the others, so it is taken out in case the tests run with
        // it set. The object lives to the end of this turn of the loop, so the page is printed
        // under these values.
        ScopedEnvironment environment({{"LC_PAPER", c.lcPaper}, {"LC_ALL", nullptr}, {"LANG", c.lang}});
        printer.printLine("Top left");
        ASSERT_TRUE(printer.endDoc());
        const std::string pdf = printer.lastDestination();
        EXPECT_EQ(pdfPageSize(pdf), c.expected);
        // The line stands at the left margin, at the top of the sheet, on either paper.
        QProcess text;
        // With -bbox pdftotext gives each word with the corners of its box in points, and the lone
        // dash sends that to standard output.
        text.start(QStringLiteral("pdftotext"), {"-bbox", QString::fromStdString(pdf), QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(10000));
        // [^>]* cannot leave the tag it began in, so the two numbers belong to the word "Top"
        // itself.
        const auto word = QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Top<"))
                              .match(QString::fromUtf8(text.readAllStandardOutput()));
        ASSERT_TRUE(word.hasMatch());
        // A point is 1/72 inch, so 54 is 0.75 * 72 and 36 is 0.5 * 72. Both are measured from the
        // top left corner, so one pair of limits serves the 595 and the 612 point wide sheet.
        EXPECT_NEAR(word.captured(1).toDouble(), 54.0, 1.5);  // three quarters of an inch
        EXPECT_LT(word.captured(2).toDouble(), 36.0);         // within half an inch of the top
    }
}

// ---------------------------------------------------------------- screen reader

// The name a screen reader reads for the control: that of the widget that
// takes its focus (an editable list's line).
std::string spokenName(platform::Control& control) {
    QWidget* widget = platform::widgetOf(control);
    // lineEdit() is null for a list that cannot be edited, and the name is then read from the list
    // itself.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) widget = combo->lineEdit();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // A missing interface gets a text of its own, because an empty name is a valid answer,
    // expected below for a box without a label.
    return accessible ? accessible->text(QAccessible::Name).toStdString() : "(no interface)";
}

class ScreenReaderTest : public ::testing::Test, public zeltest::ProgramFixture {};

TEST_F(ScreenReaderTest, TheGrowthCalculatorsBoxesAreNamedByTheirLabels) {
    // The state is filled in before the form is shown, and the names below are those expected in
    // this mode.
    app->state.FormMode = 1;
    app->state.CurrencySymbol = "$";
    app->show(forms::CalcInpt);
    CalcInpt& growth = app->get<CalcInpt>(forms::CalcInpt);
    // The table holds references to the form's own controls, so the form must stay alive while it
    // is read.
    const struct {
        platform::Control& control;
        const char* name;
    } cases[] = {
        {growth.InLumpInv, "Amount of Lump Sum Invested at Start."},
        {growth.InInvest, "Annual Amount Invested each Year."},
        {growth.InIncrRate, "Increase the annual Investment rate(%) by"},
        {growth.InRate, "Annual Interest/Growth Rate (%)."},
        {growth.InTerm, "Time in Years."},
        {growth.inInflatRate, "Adjust for Annual Inflation Rate (%)."},
        {growth.Grid1, "Results"},
        {growth.TxtBox, "Help"},
        {growth.Calc, "Calculate"},
    };
    for (const auto& c : cases) EXPECT_EQ(spokenName(c.control), c.name) << c.control.name();
}

TEST_F(ScreenReaderTest, TheEntryFormsBoxesAreNamedByTheirLabelsAndHeadings) {
    app->show(forms::Trendmenu);
    app->show(forms::Dbase);
    Dbase& entry = app->get<Dbase>(forms::Dbase);
    std::vector<std::pair<platform::Control*, std::string>> cases = {
        {&entry.DBName, "Database Title"}, {&entry.InDate, "New Date"}, {&entry.InValue, "New Value"},
        {&entry.Grid8, "Records"},         {&entry.HelpText, "Help"},   {&entry.TEFName, "Times Earnings Factor"},
    };
    // The boxes count from 0 and their names from 1: InDatext[0] is "Year 1" and InEarnTxt[4] is
    // "Earnings 5".
    for (int i = 0; i < 5; ++i) {
        cases.emplace_back(entry.InDatext[i], "Year " + std::to_string(i + 1));
        cases.emplace_back(entry.InEarnTxt[i], "Earnings " + std::to_string(i + 1));
    }
    for (const auto& [control, name] : cases) EXPECT_EQ(spokenName(*control), name) << control->name();
}

TEST_F(ScreenReaderTest, ABoxIsNamedByTheLabelLeftOfItOrAboveItOrAroundIt) {
    platform::Form form("Names");
    form.move(0, 0, 6000, 4000);
    auto label = [&](const char* name, const char* caption, int left, int top, int width, int height) {
        platform::Label& l = form.addLabel(name);
        l.move(left, top, width, height);
        l.setCaption(caption);
    };
    // The label ends at 1200 and the box begins at 1260 on the same line, so it is the label on
    // the left. The ampersand and the closing colon are not part of the spoken name.
    label("Left", "&Rate:", 0, 0, 1200, 300);
    platform::TextBox& besideLeft = form.addTextBox("BesideLeft");
    besideLeft.move(1260, 0, 1000, 300);
    // The label ends at 300 and the box starts at 360 with the same left edge, so it is the label
    // above.
    label("Heading", "Amount", 3000, 0, 1000, 300);
    platform::TextBox& underHeading = form.addTextBox("UnderHeading");
    underHeading.move(3000, 360, 1000, 300);
    // The panel covers 0 to 2500 across and 1000 to 1900 down, and the list lies wholly inside it.
    // The line break becomes a space and the outer spaces go: "Term in years".
    label("Panel", "  Term in\nyears  ", 0, 1000, 2500, 900);
    platform::ComboBox& inPanel = form.addComboBox("InPanel");
    inPanel.move(200, 1500, 1000, 300);
    // A check box is named by its own caption, without the ampersand but with the hyphen.
    platform::CheckBox& check = form.addCheckBox("Check");
    check.setCaption("&Three-dimensional");
    check.move(3000, 1500, 2000, 300);
    // No label is to its left, near above it or around it, so the name must stay empty and not be
    // borrowed from a distant one.
    platform::TextBox& alone = form.addTextBox("Alone");
    alone.move(3000, 3000, 1000, 300);
    platform::TextBox& given = form.addTextBox("Given");
    given.move(1260, 400, 1000, 300);  // a label on its left, but a name of its own
    label("GivenLeft", "Other", 0, 400, 1200, 300);
    // The label "Other" is placed just as "&Rate:" is to its box and would name this one, but a
    // name given outright comes first.
    given.setAccessibleName("Own name");
    form.show();
    const struct {
        platform::Control& control;
        const char* name;
    } cases[] = {
        {besideLeft, "Rate"}, {underHeading, "Amount"}, {inPanel, "Term in years"}, {check, "Three-dimensional"},
        {alone, ""},          {given, "Own name"}};
    for (const auto& c : cases) EXPECT_EQ(spokenName(c.control), c.name) << c.control.name();
    form.hide();
}

TEST(MessageBoxReading, AScreenReaderReadsAMessagesTitleAndText) {
    // msgBox() does not return until its box is closed, so the reading and the closing are done by
    // a timer that runs while the box is open.
    platform::setMessageHandler(nullptr);  // the real box
    std::string name, description;
    int polls = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        // Looks every 10 ms and gives up at the 500th look without a box, after about five
        // seconds. The strings then stay empty and the checks at the end fail.
        if (box == nullptr && ++polls < 500) return;
        // Stopped before the box is read and closed, so no later tick finds another window to
        // close.
        poll.stop();
        if (box == nullptr) return;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        if (accessible) {
            // The texts are copied out here, since the box is closed before the test compares
            // them.
            name = accessible->text(QAccessible::Name).toStdString();
            description = accessible->text(QAccessible::Description).toStdString();
        }
        box->close();
    });
    // Has to start before msgBox(), which holds up everything after it.
    poll.start(10);
    platform::msgBox("The printout was saved as\n/home/ann/Zelvora-1.pdf", platform::MsgButtons::OK, "Printer");
    // The title is read as the name and the message as the description, with its line break kept.
    EXPECT_EQ(name, "Printer");
    EXPECT_EQ(description, "The printout was saved as\n/home/ann/Zelvora-1.pdf");
}

}  // namespace
