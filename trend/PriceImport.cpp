#include "trend/PriceImport.h"

#include <new>
#include <optional>
#include <utility>

#include "platform/Services.h"
#include "shell/FormNames.h"
#include "shell/UserFiles.h"
#include "trend/Database.h"
#include "trend/KeptColumns.h"
#include "trend/Messages.h"
#include "trend/OpenReasons.h"
#include "trend/PriceSheet.h"
#include "trend/TrendFile.h"

namespace zel {

using namespace values;

namespace {

PriceHistory readWeeks(PriceText& text, const PriceChoice& choice) {
    platform::HourglassPointer hourglass;
    try {
        return readPriceHistory(text, choice);
    } catch (const RuntimeError&) {
    } catch (const std::bad_alloc&) {
    }
    return {};
}

// The message stands over the menu, not over the bare background.
void refuse(App& app, const std::string& message) {
    app.show(forms::Trendmenu);
    platform::msgBox(message, platform::MsgButtons::OK, kLoadErrorTitle);
}

std::string counted(int count, const std::string& unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s") + (count == 1 ? " was" : " were");
}

// What adding did: "6 weeks were added. 4 weeks were already in the
// database; 4 of them have another price in the file, kept as they were."
std::string addedMessage(const WeeksAdded& counts, const std::string& unit) {
    std::string text =
        counts.added == 0 ? "No " + unit + " of the file was added." : counted(counts.added, unit) + " added.";
    if (counts.alreadyHeld > 0) {
        text += " " + counted(counts.alreadyHeld, unit) + " already in the database";
        if (counts.otherPrice == 0)
            text += ", at the prices the file gives.";
        else if (counts.alreadyHeld == 1)
            text += "; it has another price in the file, kept as it was.";
        else
            text += "; " + std::to_string(counts.otherPrice) + " of them " +
                    (counts.otherPrice == 1 ? "has another price in the file, kept as it was."
                                            : "have another price in the file, kept as they were.");
    }
    if (counts.leftOut > 0) {
        text += counts.leftOut == 1 ? "\n\nThe oldest record was left out"
                                    : "\n\nThe oldest " + std::to_string(counts.leftOut) + " records were left out";
        if (counts.ownLeftOut > 0)
            text += counts.leftOut == 1 ? ", the database's own"
                                        : ", " + std::to_string(counts.ownLeftOut) + " of them the database's own";
        text += ": a database holds " + std::to_string(kMaxRecords) + " records.";
    }
    return text;
}

std::string keptNote(const KeptColumns& kept) {
    return "The columns kept for files of this layout were taken: the dates from \"" + kept.dateTitle +
           "\", the prices from \"" + kept.priceTitle + "\", " +
           (kept.order == pricedates::Order::MonthFirst ? "month first" : "day first") +
           ". To choose them again, hold Shift while you open the file.";
}

// The database in the question: its title, else the name of its file.
std::string databaseName(const SharedState& state) {
    if (!state.DatabaseTitle.empty()) return state.DatabaseTitle;
    if (!state.FileInMemory.empty()) return state.FileInMemory;
    return "the database in memory";
}

// The weeks read go into the database, added to its records or in their place.
void takeWeeks(App& app, const PriceHistory& history, const PriceImport& import, const KeptColumns* kept) {
    SharedState& state = app.state;
    std::string message;
    if (import.adding) {
        const WeeksAdded counts = addWeeks(state, history.weeks);
        // Save offers the database's own file, in its folder: the file last
        // used stays the database's.
        if (!state.databaseFile && !state.FileInMemory.empty())
            state.DialogStartName = fileStem(state.FileInMemory) + ".zlv";
        else
            state.DialogStartName = state.FileInMemory;
        message = addedMessage(counts, history.everyRecord ? "record" : "week");
    } else {
        replaceDatabase(state, history.weeks, fileStem(state.DialogFileName));
        // The question before the records are dropped names the file they came
        // from, and the file dialogs start in its folder.
        state.FileInMemory = fileNamePart(state.DialogFileName);
        rememberFileUsed(app, state.DialogFileName);
        // The records belong in a data file of their own: Save offers one.
        state.DialogStartName = fileStem(state.DialogFileName) + ".zlv";
    }
    app.modelChanged();
    for (const std::string& more : {priceHistoryNotes(history), kept ? keptNote(*kept) : std::string()}) {
        if (more.empty()) continue;
        if (!message.empty()) message += "\n\n";
        message += more;
    }
    if (!message.empty())
        platform::msgBox(message, platform::MsgButtons::OK, import.adding ? kAddPricesTitle : kPriceHistoryTitle);
}

}  // namespace

ImportStep importPriceHistory(App& app, PriceText& text, PriceImport& import,
                              const std::function<bool()>& wantsToSaveFirst) {
    SharedState& state = app.state;
    // What the table is, and why a file is none, is read from the start of the text.
    const std::string start = priceTextStart(text);
    const PriceTable table = priceTableOf(start);
    const std::optional<KeptColumns> kept =
        table.found ? answerFor(readKeptColumns(app), layoutOf(table)) : std::nullopt;
    // The columns kept for the layout while they still read as dates and
    // prices, else the user chooses again, as when Shift was held.
    PriceHistory history;
    bool choosing = table.found && import.chooseAgain;
    if (table.found && !choosing) {
        history = readWeeks(text, kept ? choiceOf(*kept) : PriceChoice{});
        choosing = kept ? history.outcome != PriceHistory::Outcome::Read
                        : history.outcome == PriceHistory::Outcome::NeedsChoice;
    }
    if (!choosing && history.outcome != PriceHistory::Outcome::Read) {
        refuse(app, loadError(notAPriceHistoryReason(start, fileNamePart(state.DialogFileName))));
        return ImportStep::Done;
    }
    if (state.RecordCount > 0) {
        // The question stands over the menu. Adding leaves every record in
        // memory where it is, so Escape and the close box give Yes.
        app.show(forms::Trendmenu);
        import.adding = platform::msgBox("Add the prices of " + fileNamePart(state.DialogFileName) + " to " +
                                             databaseName(state) + kAddPricesOwnDatabase,
                                         platform::MsgButtons::YesNo, kAddPricesTitle,
                                         platform::MsgResult::Yes) == platform::MsgResult::Yes;
        if (!import.adding && wantsToSaveFirst()) return ImportStep::BackToMenu;
    }
    if (choosing) {
        if (kept) import.offered = choiceOf(*kept);
        return ImportStep::Choosing;
    }
    takeWeeks(app, history, import, kept ? &*kept : nullptr);
    return ImportStep::Done;
}

void askForColumns(App& app, const PriceImport& import, std::function<void()> then) {
    // The user says which columns hold the dates and the prices, and in which
    // order the dates are written; the database stays as it is until then,
    // and after a cancel. The assistant starts with the answer kept, if any.
    SharedState& state = app.state;
    const PriceChoice offered = import.offered.value_or(PriceChoice{});
    state.PriceDateColumn = static_cast<std::int16_t>(offered.dateColumn + 1);
    state.PriceValueColumn = static_cast<std::int16_t>(offered.priceColumn + 1);
    state.PriceDateOrder = 0;
    if (offered.order) state.PriceDateOrder = *offered.order == pricedates::Order::DayFirst ? 1 : 2;
    app.showModal(forms::PriceColumns, std::move(then));
}

void readChosenColumns(App& app, const PriceImport& import) {
    SharedState& state = app.state;
    if (state.PriceDateColumn <= 0 || state.PriceValueColumn <= 0) return;
    PriceChoice choice;
    choice.dateColumn = state.PriceDateColumn - 1;
    choice.priceColumn = state.PriceValueColumn - 1;
    if (state.PriceDateOrder != 0)
        choice.order = state.PriceDateOrder == 1 ? pricedates::Order::DayFirst : pricedates::Order::MonthFirst;
    // The file is read again, a piece at a time.
    std::optional<PriceFile> file;
    {
        platform::HourglassPointer hourglass;
        file.emplace(state.DialogFileName);
    }
    if (!file->opened()) return refuse(app, loadError(unreadable(state.DialogFileName, file->opened().reason)));
    const PriceHistory history = readWeeks(*file, choice);
    if (history.outcome != PriceHistory::Outcome::Read) return refuse(app, kNoPricesInColumns);
    // The answer is kept for files of this layout once it reads. Only a
    // convenience: a settings folder that cannot be written costs the next
    // file of the layout the question, and nothing else.
    if (const std::optional<KeptColumns> answer = answerOf(priceTableOf(priceTextStart(*file)), choice)) {
        std::vector<KeptColumns> kept = readKeptColumns(app);
        keepAnswer(kept, *answer);
        writeKeptColumns(app, kept);
    }
    takeWeeks(app, history, import, nullptr);
}

}  // namespace zel
