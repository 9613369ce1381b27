#include "trend/Trendmenu.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/Services.h"
#include "shell/FormModes.h"
#include "shell/FormNames.h"
#include "shell/FormStyle.h"
#include "shell/UserFiles.h"
#include "trend/DataFileGuard.h"
#include "trend/Database.h"
#include "trend/FileChoice.h"
#include "trend/Messages.h"
#include "trend/OpenReasons.h"
#include "trend/PriceHistory.h"
#include "trend/PriceImport.h"
#include "trend/PriceSheet.h"
#include "trend/RecordColumns.h"
#include "trend/TrendFile.h"

namespace zel {

using namespace values;

namespace {
constexpr int kButtonWidth = 3390, kButtonHeight = 550;
constexpr int kLabelLeft = 4710, kLabelTop = 5730, kLabelMargin = 120;
}  // namespace

Trendmenu::Trendmenu(App& app)
    : FormModule(app, forms::Trendmenu, kButtonFont),
      LoadaFile(form_.addCommandButton("LoadaFile")),
      Saveafile(form_.addCommandButton("Saveafile")),
      OpenDbase(form_.addCommandButton("OpenDbase")),
      SortDBase(form_.addCommandButton("SortDBase")),
      ShowRatios(form_.addCommandButton("ShowRatios")),
      ShowTGraph(form_.addCommandButton("ShowTGraph")),
      ExitMenu(form_.addCommandButton("ExitMenu")),
      InfoLabel(form_.addLabel("InfoLabel")) {
    form_.setCaption("Zelvora Menu");
    form_.move(platform::kMainFormPlace);
    form_.setBackColor(platform::kBlue);

    struct Place {
        platform::CommandButton& button;
        const char* caption;
        int left, top;
    };
    const Place places[] = {
        {LoadaFile, "&Open a File from Disk", 800, 810},      {Saveafile, "&Save a File to Disk", 5300, 800},
        {OpenDbase, "&Add and Edit Database", 800, 1800},     {SortDBase, "Sort &Database", 5300, 1800},
        {ShowRatios, "&View Averages and Ratios", 800, 2800}, {ShowTGraph, "Show Trend &Graph", 5300, 2800},
        {ExitMenu, "E&xit to Main Menu", 3015, 3800},
    };
    for (const Place& p : places) {
        p.button.setCaption(p.caption);
        p.button.move(p.left, p.top, kButtonWidth, kButtonHeight);
        p.button.setBackColor(platform::kCyan);
    }
    form_.setTabOrder({&LoadaFile, &Saveafile, &OpenDbase, &SortDBase, &ShowRatios, &ShowTGraph, &ExitMenu});

    InfoLabel.move(kLabelLeft, kLabelTop, 0, 0);
    InfoLabel.setBackColor(platform::kCyan);
    InfoLabel.setBorder(true);
    InfoLabel.setAlignment(platform::Align::Center);
    InfoLabel.setAutoSize(true);
    InfoLabel.setVisible(false);

    LoadaFile.onClick = [this] { OpenTrendFile(); };
    Saveafile.onClick = [this] { SaveTrendFile(); };
    OpenDbase.onClick = [this] { this->app.show(forms::Dbase); };
    SortDBase.onClick = [this] { SortByDate(); };
    // The sheet opens over the menu and works out its figures as it comes on the screen.
    ShowRatios.onClick = [this] { this->app.show(forms::Averatios); };
    ShowTGraph.onClick = [this] {
        if (state.RecordCount == 0) {
            platform::msgBox(kNoDataForGraph, platform::MsgButtons::OK, "Advisory");
            return;
        }
        state.GraphReturnTo = TrendChartOpener::Trendmenu;
        this->app.show(forms::TrendGraph);
        this->app.hide(forms::Trendmenu);
    };
    ExitMenu.onClick = [this] { LeaveMenu(); };
    form_.setExitButton(&ExitMenu);
}

void Trendmenu::Load() {
    emptyDatabase(state, kMenuLastRow);
    InfoLabel.setVisible(false);
}

void Trendmenu::Shown() {
    UpdateInfoLabel();
}

void Trendmenu::ModelChanged() {
    UpdateInfoLabel();
}

void Trendmenu::UpdateInfoLabel() {
    if (!state.DatabaseTitle.empty()) {
        InfoLabel.setCaption(" File in Memory = " + state.DatabaseTitle + " ");
        // A long title moves the label left so that it ends inside the form.
        const int right = form_.width() - kLabelMargin;
        InfoLabel.move(std::max(0, std::min(kLabelLeft, right - InfoLabel.width())), kLabelTop, InfoLabel.width(),
                       InfoLabel.height());
        InfoLabel.setVisible(true);
    } else {
        InfoLabel.setVisible(false);
    }
}

bool Trendmenu::wantsToSaveFirst() {
    if (state.DataChanged != 1 || state.RecordCount == 0) return false;
    // The question stands over the menu, also while an open has it hidden.
    app.show(forms::Trendmenu);
    // Yes goes back to save, so Escape and the close box give Yes: the records stay.
    return platform::msgBox(&form_, state.FileInMemory + kChangedQuestion, platform::MsgButtons::YesNo, kChangedTitle,
                            platform::MsgResult::Yes) == platform::MsgResult::Yes;
}

bool Trendmenu::readDatabase(const std::string& text, const platform::FileStamp& stamp, const OpenGuard& guard) {
    const std::string& path = state.DialogFileName;
    SharedState read;
    std::string problem;
    {
        platform::HourglassPointer hourglass;
        try {
            readTrendFile(text, read);
        } catch (const RuntimeError& error) {
            problem = notADataFileReason(text, error.kind());
        } catch (const std::bad_alloc&) {
            problem = unreadable(path, "");
        }
    }
    // Whatever does not read leaves the database in memory as it was; the
    // message stands over the menu, which stays beneath the entry form.
    if (!problem.empty()) {
        app.show(forms::Trendmenu);
        platform::msgBox(loadError(problem), platform::MsgButtons::OK, kLoadErrorTitle);
        return true;
    }
    if (!firstDatesReadable(read)) {
        const int record = firstUnwritableDate(read);
        app.show(forms::Trendmenu);
        platform::msgBox(kDateErrorMessage + state.TodayText + "\n\nThe date of record " + std::to_string(record) +
                             " in " + fileNamePart(path) + " reads \"" +
                             read.TrendData(kDateColumn, record).toText() + "\".",
                         platform::MsgButtons::OK, kDateErrorTitle);
        return true;
    }
    // Changed records in memory are not dropped unasked.
    if (wantsToSaveFirst()) return false;
    // What was in memory before is gone; the records now are the file's.
    adoptDatabase(state, std::move(read));
    keptInFile(state, fileNamePart(path));
    holdDataFile(state, path, stamp, guard.lock);
    rememberFileUsed(app, path);
    // The menu shows the new title, a sheet still loaded none of the figures of the database before.
    app.modelChanged();
    tellOpenWithoutLock(app, path, guard);
    return true;
}

void Trendmenu::OpenTrendFile(const std::optional<std::string>& given) {
    // Changed records in memory are asked about once the file chosen is
    // known to take their place (a price history may be added to them).
    // Shift held as the open starts or the file is chosen: a price history's
    // columns are asked for again.
    PriceImport import;
    import.chooseAgain = platform::shiftKeyHeld();
    app.hide(forms::Trendmenu);
    MenuComesBack menuBack(*this);
    state.FormMode = formmode::kOpenFile;
    // Save goes on offering the name it offered, unless the open succeeds:
    // never the name of a file that did not open.
    const std::string offered = state.DialogStartName;
    if (given) {
        fileChosen(state, *given);
    } else {
        app.show(forms::FileDir);
        FileDirectory(app);
        app.unload(forms::FileDir);
        import.chooseAgain = import.chooseAgain || platform::shiftKeyHeld();
    }
    state.DialogStartName = offered;
    bool choosing = false, onEntryForm = true;
    // The lock is taken before the file is read, so that of two copies
    // opening it at once the second always asks; a file another copy holds
    // is opened only when the user says so.
    const OpenGuard guard =
        state.FormMode != formmode::kDialogCancelled ? guardOpen(app, state.DialogFileName) : OpenGuard{};
    if (guard.goOn) {
        // Taken before the file is read: a change made while it is read shows at the next save.
        const platform::FileStamp stamp = platform::fileStamp(state.DialogFileName);
        // A long file is read a piece at a time: what comes first is the start of it.
        FileStart file;
        {
            platform::HourglassPointer hourglass;
            try {
                file = readFileStart(state.DialogFileName);
            } catch (const std::bad_alloc&) {
                // a file too large to be held is a file that cannot be read
                file = {};
            }
        }
        // What the file holds decides how it is read; a text that is neither
        // a data file nor a table of dates goes by its name.
        const bool history = file && !looksLikeDataFile(file.text) &&
                             (priceTableOf(file.text).found || isPriceHistoryPath(state.DialogFileName));
        if (history) {
            // The import reads the file again for itself, a piece at a time.
            file = {};
            PriceFile prices(state.DialogFileName);
            const ImportStep step = importPriceHistory(app, prices, import, [this] { return wantsToSaveFirst(); });
            choosing = step == ImportStep::Choosing;
            onEntryForm = step != ImportStep::BackToMenu;
            if (choosing) askForColumns(app, import, [this, import] { afterColumnsChosen(import); });
        } else if (file && file.whole && file.size <= platform::kMaxTextFileBytes) {
            onEntryForm = readDatabase(file.text, stamp, guard);
        } else {
            // The database in memory stays as it was; the message stands over
            // the menu, which stays beneath the entry form, and says why.
            app.show(forms::Trendmenu);
            platform::msgBox(file.tooLarge || file ? tooLargeMessage(file)
                                                   : loadError(unreadable(state.DialogFileName, file.reason)),
                             platform::MsgButtons::OK, kLoadErrorTitle);
        }
        file = {};
    }
    // While the columns are chosen the open goes on when the assistant closes.
    if (!choosing) finishOpen(onEntryForm);
    menuBack.done();
}

std::string Trendmenu::tooLargeMessage(const FileStart& file) const {
    const std::string name = fileNamePart(state.DialogFileName);
    if (file.tooLarge) return name + " is not opened: " + file.reason + ".";
    return name + " is not opened: a database file has at most " + std::to_string(platform::kMaxTextFileBytes) +
           " bytes, and this one has " + std::to_string(file.size) + ".";
}

void Trendmenu::finishOpen(bool onEntryForm) {
    state.FormMode = formmode::kNone;
    state.DialogFileName.clear();
    if (!onEntryForm) {
        app.show(forms::Trendmenu);
        return;
    }
    // The entry form loads afresh, so it shows the database now in memory.
    app.unload(forms::Dbase);
    app.show(forms::Dbase);
}

void Trendmenu::afterColumnsChosen(const PriceImport& import) {
    MenuComesBack menuBack(*this);
    readChosenColumns(app, import);
    finishOpen();
    menuBack.done();
}

Trendmenu::MenuComesBack::~MenuComesBack() {
    if (done_) return;
    // Left by an error the flow did not expect: the menu and the database in
    // memory stay on the screen, and the error goes on to be shown.
    try {
        menu_.app.unload(forms::FileDir);
        menu_.state.FormMode = formmode::kNone;
        menu_.state.DialogFileName.clear();
        menu_.app.show(forms::Trendmenu);
    } catch (...) {
        // Nothing more can be done while one error is already on its way.
    }
}

std::string Trendmenu::writeDatabase(const std::string& path, bool asSheet) {
    if (isBadFileName(path)) return kSaveErrorMessage;
    if (const int record = firstUnwritableDate(state))
        return kNotSavedBecauseOfDate + std::to_string(record) + " (" + state.TrendData(kDateColumn, record).toText() +
               ") is not a date. Correct it and save again.";
    std::string text;
    try {
        text = asSheet ? writePriceHistory(state) : writeTrendFile(state);
    } catch (const RuntimeError&) {
        return kNotSavedBecauseOfFigure;
    }
    // Where a new file in its place would not keep the file what it was, it
    // is written in place, a whole copy of it kept in the state folder.
    const platform::WriteResult written = writeDataFile(path, text, app.places().stateFolder);
    if (written) return {};
    std::string problem = kNotSaved + path + " could not be written (" + written.reason + ").";
    if (!written.keptCopy.empty()) problem += kCopyKeptIn + written.keptCopy + ".";
    return problem;
}

void Trendmenu::SaveTrendFile() {
    app.hide(forms::Trendmenu);
    MenuComesBack menuBack(*this);
    if (state.RecordCount == 0) {
        app.show(forms::Trendmenu);
        platform::msgBox(kNoRecordsToSave, platform::MsgButtons::OK, "Help");
    } else {
        state.FormMode = formmode::kSaveFile;
        app.show(forms::FileDir);
        const int kind = FileDirectory(app);
        app.unload(forms::FileDir);
        if (state.FormMode != formmode::kDialogCancelled) saveChosenFile(kind);
    }
    state.FormMode = formmode::kNone;
    state.DialogFileName.clear();
    app.show(forms::Trendmenu);
    menuBack.done();
}

void Trendmenu::saveChosenFile(int kind) {
    const std::string path = state.DialogFileName;
    // The database goes in as a database, whatever the name ends with; a
    // sheet only where the user asks for one, by its kind in the dialog or
    // by a new name of a sheet.
    std::error_code error;
    const bool asSheet = kind == kSheetKind || (isPriceHistoryPath(path) && !std::filesystem::exists(path, error));
    // Whichever it is, a file changed on the disk since it was read or
    // written here, held by another copy or read-only is not written over
    // unasked, nor a database replaced by a sheet.
    if (!mayWriteOver(app, path) || (asSheet && !maySaveAsSheet(app, path))) return;
    std::string problem;
    {
        platform::HourglassPointer hourglass;
        problem = writeDatabase(path, asSheet);
    }
    if (!problem.empty()) {
        // The message stands over the menu, not over the bare background.
        app.show(forms::Trendmenu);
        platform::msgBox(problem, platform::MsgButtons::OK, kSaveErrorTitle);
        return;
    }
    // Only a data file written to its end makes the records in memory safe;
    // a sheet of the records keeps neither the title nor the earnings, so
    // the database stays unsaved.
    if (asSheet) return;
    keptInFile(state, fileNamePart(path));
    holdDataFile(state, path, platform::fileStamp(path));
    rememberFileUsed(app, path);
}

void Trendmenu::SortByDate() {
    bool sorted = false;
    {
        platform::HourglassPointer hourglass;
        try {
            sortRecordsByDate(state);
            sorted = true;
        } catch (const RuntimeError&) {
        }
    }
    if (!sorted) platform::msgBox(kSortErrorMessage + state.TodayText, platform::MsgButtons::OK, "Help");
}

void Trendmenu::LeaveMenu() {
    if (wantsToSaveFirst()) return;
    eraseDatabase(state);
    state.GridTitles.erase();
    state.FormMode = formmode::kNone;
    state.WeeksMode = 0;
    // The forms shown over the menu go with it; so does a chart of the sheet,
    // which leaves the menu on the screen beneath it.
    app.unload(forms::TrendGraph);
    state.GraphReturnTo = TrendChartOpener::None;
    app.unload(forms::Averatios);
    app.unload(forms::Dbase);
    app.unload(forms::Trendmenu);
    app.show(forms::mainmenu);
}

void openFileAtStart(App& app, const std::string& path) {
    // The menu comes up as the main menu's database button brings it.
    app.showInstead(forms::mainmenu, forms::Trendmenu);
    app.get<Trendmenu>(forms::Trendmenu).OpenTrendFile(path);
}

}  // namespace zel
