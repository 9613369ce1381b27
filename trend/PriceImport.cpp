#include "trend/PriceImport.h"

#include <new>
#include <optional>
#include <utility>

#include "platform/Services.h"
#include "shell/FormNames.h"
#include "shell/UserFiles.h"
#include "trend/Database.h"
#include "trend/Messages.h"
#include "trend/PriceSheet.h"
#include "trend/TrendFile.h"

namespace zel {

using namespace values;

bool importPriceHistory(App& app, PriceText& text, const PriceChoice* choice) {
    SharedState& state = app.state;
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

void askForColumns(App& app, std::function<void()> then) {
    // The user says which columns hold the dates and the prices, and in which
    // order the dates are written; the database stays as it is until then,
    // and after a cancel.
    SharedState& state = app.state;
    state.PriceDateColumn = 0;
    state.PriceValueColumn = 0;
    state.PriceDateOrder = 0;
    app.showModal(forms::PriceColumns, std::move(then));
}

void readChosenColumns(App& app) {
    SharedState& state = app.state;
    if (state.PriceDateColumn <= 0 || state.PriceValueColumn <= 0) return;
    PriceChoice choice;
    choice.dateColumn = state.PriceDateColumn - 1;
    choice.priceColumn = state.PriceValueColumn - 1;
    if (state.PriceDateOrder != 0)
        choice.order = state.PriceDateOrder == 1 ? pricedates::Order::DayFirst : pricedates::Order::MonthFirst;
    // The file is read again, a piece at a time.
    std::optional<PriceFile> text;
    {
        platform::HourglassPointer hourglass;
        text.emplace(state.DialogFileName);
    }
    if (text->opened()) {
        importPriceHistory(app, *text, &choice);
    } else {
        app.show(forms::Trendmenu);
        platform::msgBox(kLoadErrorMessage, platform::MsgButtons::OK, kLoadErrorTitle);
    }
}

}  // namespace zel
