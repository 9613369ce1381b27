#include "trend/Trendmenu.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <system_error>

#include "platform/Services.h"
#include "shell/FormModes.h"
#include "shell/FormNames.h"
#include "shell/FormStyle.h"
#include "shell/UserFiles.h"
#include "trend/Database.h"
#include "trend/FileChoice.h"
#include "trend/Messages.h"
#include "trend/PriceHistory.h"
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
    // Yes goes back to save, so Escape and the close box give Yes: the records stay.
    return platform::msgBox(&form_, state.FileInMemory + kChangedQuestion, platform::MsgButtons::YesNo, kChangedTitle,
                            platform::MsgResult::Yes) == platform::MsgResult::Yes;
}

namespace {

// What could not be read, for the message: the file's name and the system's reason.
std::string unreadable(const std::string& path, const std::string& reason) {
    return fileNamePart(path) + " could not be read: " +
           (reason.empty() ? std::string("there is not memory enough to hold it") : reason) + ".";
}

std::string loadError(const std::string& reason) {
    return std::string(kLoadErrorMessage) + "\n\n" + reason;
}

// The file a path leads to, so that two names of one file are seen as one.
std::string resolvedPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return error ? path : full.string();
}

}  // namespace

void Trendmenu::readDatabase(const std::string& text, const platform::FileStamp& stamp) {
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
        return;
    }
    if (!firstDatesReadable(read)) {
        app.show(forms::Trendmenu);
        platform::msgBox(kDateErrorMessage + state.TodayText, platform::MsgButtons::OK, kDateErrorTitle);
        return;
    }
    // What was in memory before is gone; the records now are the file's.
    adoptDatabase(state, std::move(read));
    keptInFile(state, fileNamePart(path));
    holdDataFile(path, stamp);
    rememberFileUsed(app, path);
    // The menu shows the new title, a sheet still loaded none of the figures of the database before.
    app.modelChanged();
}

bool Trendmenu::goOnThoughHeld(const std::string& path, const char* question) {
    // The lock of this database itself is no other copy's.
    if (const platform::HeldFile* held = state.databaseFile.get();
        held && held->lock && resolvedPath(path) == held->path)
        return true;
    const std::optional<platform::LockHolder> holder = platform::otherHolder(path);
    if (!holder) return true;
    std::string who;
    if (holder->process == 0) {
        who = "someone unknown (its lock file, " + platform::lockFilePath(path) + ", does not say who)";
    } else {
        who = holder->name.empty() ? holder->login : holder->name + " (" + holder->login + ")";
        who += " on " + holder->host + " since " + holder->since;
    }
    app.show(forms::Trendmenu);
    return platform::msgBox(fileNamePart(path) + " is open in another copy of Zelvora 95, by " + who + "." + question,
                            platform::MsgButtons::YesNo, kFileInUseTitle,
                            platform::MsgResult::No) == platform::MsgResult::Yes;
}

bool Trendmenu::mayWriteOver(const std::string& path) {
    const platform::HeldFile* held = state.databaseFile.get();
    if (!held || resolvedPath(path) != held->path) return goOnThoughHeld(path, kSaveOverAllTheSame);
    const platform::FileStamp now = platform::fileStamp(path);
    // A file gone from the disk is written afresh: nothing of it is lost.
    if (!now.exists || !platform::changedSince(held->stamp, now)) return true;
    app.show(forms::Trendmenu);
    return platform::msgBox(fileNamePart(path) + kChangedOnDisk, platform::MsgButtons::YesNo, kChangedOnDiskTitle,
                            platform::MsgResult::No) == platform::MsgResult::Yes;
}

void Trendmenu::holdDataFile(const std::string& path, const platform::FileStamp& stamp) {
    // The new lock is taken before the old one goes, so the same file keeps its lock.
    std::shared_ptr<platform::FileLock> lock = platform::lockFile(path, state.UserName);
    state.databaseFile = std::make_shared<platform::HeldFile>(platform::HeldFile{resolvedPath(path), stamp, std::move(lock)});
}

void Trendmenu::OpenTrendFile(const std::optional<std::string>& given) {
    // Opening replaces the records in memory: changed ones are not dropped unasked.
    if (wantsToSaveFirst()) return;
    app.hide(forms::Trendmenu);
    MenuComesBack menuBack(*this);
    state.FormMode = formmode::kOpenFile;
    if (given) {
        fileChosen(state, *given);
    } else {
        app.show(forms::FileDir);
        FileDirectory(app);
        app.unload(forms::FileDir);
    }
    bool choosing = false;
    // A file another copy has open is opened only when the user says so.
    if (state.FormMode != formmode::kDialogCancelled && goOnThoughHeld(state.DialogFileName, kOpenAllTheSame)) {
        // Taken before the file is read: a change made while it is read shows at the next save.
        const platform::FileStamp stamp = platform::fileStamp(state.DialogFileName);
        platform::TextFileRead file;
        {
            platform::HourglassPointer hourglass;
            try {
                file = platform::readTextFile(state.DialogFileName, kMaxPriceFileBytes);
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
            choosing = importPriceHistory(file.text);
            // The assistant reads the file for itself: no second copy of it is held meanwhile.
            file = {};
            if (choosing) askForColumns();
        } else if (file && file.text.size() <= static_cast<std::size_t>(platform::kMaxTextFileBytes)) {
            readDatabase(file.text, stamp);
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
    if (!choosing) finishOpen();
    menuBack.done();
}

std::string Trendmenu::tooLargeMessage(const platform::TextFileRead& file) const {
    const std::string name = fileNamePart(state.DialogFileName);
    if (file.tooLarge) return name + " is not opened: " + file.reason + ".";
    return name + " is not opened: a database file has at most " + std::to_string(platform::kMaxTextFileBytes) +
           " bytes, and this one has " + std::to_string(file.text.size()) + ".";
}

void Trendmenu::finishOpen() {
    state.FormMode = formmode::kNone;
    state.DialogFileName.clear();
    // The entry form loads afresh, so it shows the database now in memory.
    app.unload(forms::Dbase);
    app.show(forms::Dbase);
}

void Trendmenu::askForColumns() {
    // The user says which columns hold the dates and the prices, and in which
    // order the dates are written; the database stays as it is until then,
    // and after a cancel.
    state.PriceDateColumn = 0;
    state.PriceValueColumn = 0;
    state.PriceDateOrder = 0;
    app.showModal(forms::PriceColumns, [this] { afterColumnsChosen(); });
}

void Trendmenu::afterColumnsChosen() {
    MenuComesBack menuBack(*this);
    if (state.PriceDateColumn > 0 && state.PriceValueColumn > 0) {
        PriceChoice choice;
        choice.dateColumn = state.PriceDateColumn - 1;
        choice.priceColumn = state.PriceValueColumn - 1;
        if (state.PriceDateOrder != 0)
            choice.order = state.PriceDateOrder == 1 ? pricedates::Order::DayFirst : pricedates::Order::MonthFirst;
        std::optional<std::string> text;
        {
            platform::HourglassPointer hourglass;
            try {
                text = readDataFile(state.DialogFileName, kMaxPriceFileBytes);
            } catch (const std::bad_alloc&) {
            }
        }
        if (text) {
            importPriceHistory(*text, &choice);
        } else {
            app.show(forms::Trendmenu);
            platform::msgBox(kLoadErrorMessage, platform::MsgButtons::OK, kLoadErrorTitle);
        }
    }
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

bool Trendmenu::importPriceHistory(const std::string& text, const PriceChoice* choice) {
    PriceHistory history;
    {
        platform::HourglassPointer hourglass;
        try {
            history = readPriceHistory(text, choice ? *choice : PriceChoice{});
        } catch (const RuntimeError&) {
        } catch (const std::bad_alloc&) {
        }
    }
    if (history.outcome == PriceHistory::Outcome::NeedsChoice && !choice) return true;
    if (history.outcome != PriceHistory::Outcome::Read) {
        // The message stands over the menu, not over the bare background.
        app.show(forms::Trendmenu);
        platform::msgBox(choice ? kNoPricesInColumns : kLoadErrorMessage, platform::MsgButtons::OK, kLoadErrorTitle);
        return false;
    }
    replaceDatabase(state, history.weeks, fileStem(state.DialogFileName));
    // The question before the records are dropped names the file they came
    // from, and the file dialogs start in its folder.
    state.FileInMemory = fileNamePart(state.DialogFileName);
    rememberFileUsed(app, state.DialogFileName);
    // The records belong in a data file of their own: Save offers one.
    state.DialogStartName = fileStem(state.DialogFileName) + ".zlv";
    app.modelChanged();
    if (const std::string notes = priceHistoryNotes(history); !notes.empty())
        platform::msgBox(notes, platform::MsgButtons::OK, kPriceHistoryTitle);
    return false;
}

std::string Trendmenu::writeDatabase(const std::string& path) {
    if (isBadFileName(path)) return kSaveErrorMessage;
    if (const int record = firstUnwritableDate(state))
        return kNotSavedBecauseOfDate + std::to_string(record) + " (" + state.TrendData(kDateColumn, record).toText() +
               ") is not a date. Correct it and save again.";
    std::string text;
    try {
        text = isPriceHistoryPath(path) ? writePriceHistory(state) : writeTrendFile(state);
    } catch (const RuntimeError&) {
        return kNotSavedBecauseOfFigure;
    }
    const platform::FileResult written = writeDataFile(path, text);
    if (!written) return kNotSaved + path + " could not be written (" + written.reason + ").";
    return {};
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
        FileDirectory(app);
        app.unload(forms::FileDir);
        // A data file changed on the disk since it was read or written here,
        // or held by another copy, is not written over unasked.
        if (state.FormMode != formmode::kDialogCancelled &&
            (isPriceHistoryPath(state.DialogFileName) || mayWriteOver(state.DialogFileName))) {
            std::string problem;
            {
                platform::HourglassPointer hourglass;
                problem = writeDatabase(state.DialogFileName);
            }
            // Only a data file written to its end makes the records in memory
            // safe; a sheet of the records keeps neither the title nor the
            // earnings, so the database stays unsaved.
            if (!problem.empty()) {
                // The message stands over the menu, not over the bare background.
                app.show(forms::Trendmenu);
                platform::msgBox(problem, platform::MsgButtons::OK, kSaveErrorTitle);
            } else if (!isPriceHistoryPath(state.DialogFileName)) {
                keptInFile(state, fileNamePart(state.DialogFileName));
                holdDataFile(state.DialogFileName, platform::fileStamp(state.DialogFileName));
                rememberFileUsed(app, state.DialogFileName);
            }
        }
    }
    state.FormMode = formmode::kNone;
    state.DialogFileName.clear();
    app.show(forms::Trendmenu);
    menuBack.done();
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
