#include "trend/Trendmenu.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string>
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
    holdDataFile(state, path, stamp);
    rememberFileUsed(app, path);
    // The menu shows the new title, a sheet still loaded none of the figures of the database before.
    app.modelChanged();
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
    if (state.FormMode != formmode::kDialogCancelled && goOnThoughHeld(app, state.DialogFileName, kOpenAllTheSame)) {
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
            file = {};
            PriceFile prices(state.DialogFileName);
            choosing = importPriceHistory(app, prices);
            if (choosing) askForColumns(app, [this] { afterColumnsChosen(); });
        } else if (file && file.whole && file.size <= platform::kMaxTextFileBytes) {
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

std::string Trendmenu::tooLargeMessage(const FileStart& file) const {
    const std::string name = fileNamePart(state.DialogFileName);
    if (file.tooLarge) return name + " is not opened: " + file.reason + ".";
    return name + " is not opened: a database file has at most " + std::to_string(platform::kMaxTextFileBytes) +
           " bytes, and this one has " + std::to_string(file.size) + ".";
}

void Trendmenu::finishOpen() {
    state.FormMode = formmode::kNone;
    state.DialogFileName.clear();
    // The entry form loads afresh, so it shows the database now in memory.
    app.unload(forms::Dbase);
    app.show(forms::Dbase);
}

void Trendmenu::afterColumnsChosen() {
    MenuComesBack menuBack(*this);
    readChosenColumns(app);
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
            (isPriceHistoryPath(state.DialogFileName) || mayWriteOver(app, state.DialogFileName))) {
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
                holdDataFile(state, state.DialogFileName, platform::fileStamp(state.DialogFileName));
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
