/*
 * Builds the entry form, wires its keys and buttons, and moves figures between its boxes and the
 * shared state. Title, years and earnings go into the state as their boxes lose the focus; the
 * factor box is read when the user leaves for the menu or the ratios, or deletes all. One entry
 * row serves both adding and correcting, and state.FormMode with state.CorrectRecordNumber decides
 * which of the two AddRecord_Click does. After a record is added or corrected, the entry row and
 * grid are filled again from the state.
 */
#include "trend/Dbase.h"

#include <optional>
#include <string>

#include "platform/Services.h"
#include "shell/FormModes.h"
#include "shell/FormNames.h"
#include "shell/FormStyle.h"
#include "trend/Database.h"
#include "trend/Messages.h"
#include "trend/RecordColumns.h"
#include "trend/RecordGrid.h"
#include "trend/TrendPrintouts.h"

namespace zel {

using namespace values;

namespace {

constexpr const char* kBoxFontName = "MS Sans Serif";
const platform::FontSpec kBoxFont{kBoxFontName, 8.25, true};
constexpr int kButtonTop = 6000, kButtonHeight = 325;

bool isDigit(int key) {
    return key >= '0' && key <= '9';
}

// Discards a key with the system beep.
void refuse(int& keyAscii) {
    platform::beep();
    keyAscii = 0;
}

void placeLabel(platform::Label& label, const std::string& caption, int left, int top, int width, int height,
                platform::Align align = platform::Align::Left) {
    label.move(left, top, width, height);
    label.setBackColor(platform::kCyan);
    label.setBorder(true);
    label.setAlignment(align);
    label.setCaption(caption);
}

void placeBox(platform::TextBox& box, int left, int top, int width, int height, platform::Align align, int maxLength) {
    box.move(left, top, width, height);
    box.setBackColor(platform::kYellow);
    box.setFont(kBoxFont);
    box.setAlignment(align);
    box.setMaxLength(maxLength);
}

}  // namespace

// The members are references bound to controls that form_ makes, in the order the header declares
// them. The ten year and earnings boxes are missing here: their pointers stay null until
// placeControls makes them.
Dbase::Dbase(App& app)
    : FormModule(app, forms::Dbase, kButtonFont),
      DBName(form_.addTextBox("DBName")),
      Label2(form_.addLabel("Label2")),
      Label3(form_.addLabel("Label3")),
      Label4(form_.addLabel("Label4")),
      Label6(form_.addLabel("Label6")),
      TEFName(form_.addTextBox("TEFName")),
      InNew(form_.addLabel("InNew")),
      InDate(form_.addTextBox("InDate")),
      InValue(form_.addTextBox("InValue")),
      Grid8(form_.addGrid("Grid8")),
      HelpText(form_.addTextBox("HelpText")),
      Label1(form_.addLabel("Label1")),
      Exitbut(form_.addCommandButton("Exitbut")),
      Printit(form_.addCommandButton("Printit")),
      ToRatios(form_.addCommandButton("ToRatios")),
      NewFile(form_.addCommandButton("NewFile")),
      CorrRecord(form_.addCommandButton("CorrRecord")),
      AddRecord(form_.addCommandButton("AddRecord")) {
    form_.setCaption(kDbaseCaption);
    form_.move(platform::kMainFormPlace);
    form_.setBackColor(platform::kGrey);

    // The order matters: connectEvents dereferences the InDatext and InEarnTxt pointers that
    // placeControls sets.
    placeControls();
    connectEvents();
}

void Dbase::placeControls() {
    DBName.move(2295, 45, 5325, 360);
    DBName.setBackColor(platform::kYellow);
    DBName.setAlignment(platform::Align::Center);
    DBName.setMaxLength(44);

    placeLabel(Label2, "Latest Annual Earnings", 120, 570, 2565, 345, platform::Align::Center);
    placeLabel(Label3, "Year", 130, 960, 1250, 330, platform::Align::Center);
    placeLabel(Label4, "Earnings", 1440, 960, 1250, 330, platform::Align::Center);
    for (int i = 0; i < 5; ++i) {
        const std::string index = "(" + std::to_string(i) + ")";
        InDatext[i] = &form_.addTextBox("InDatext" + index);
        InEarnTxt[i] = &form_.addTextBox("InEarnTxt" + index);
        // Rows stand 360 apart and are 330 high, which leaves a gap of 30; the last one, i = 4,
        // has its top at 1320 + 1440 = 2760.
        placeBox(*InDatext[i], 130, 1320 + 360 * i, 1250, 330, platform::Align::Center, 5);
        placeBox(*InEarnTxt[i], 1440, 1320 + 360 * i, 1250, 330, platform::Align::Right, 10);
        InDatext[i]->setNumeric(true, true);
        InEarnTxt[i]->setNumeric(true);
    }
    placeLabel(Label6, " Times Earnings Factor", 90, 5130, 2595, 765);
    // The factor box lies on the lower part of Label6: it spans 5490 to 5820, inside the label's
    // 5130 to 5895, so the caption stays readable above it.
    placeBox(TEFName, 720, 5490, 1230, 330, platform::Align::Center, 2);
    placeLabel(InNew, "    New", 2760, 570, 855, 345);
    placeBox(InDate, 3630, 600, 1425, 330, platform::Align::Center, 10);
    placeBox(InValue, 5070, 585, 1470, 330, platform::Align::Right, kValueBoxLength);
    // The keypad's decimal key types the point in the date box and the
    // locale's decimal mark in the boxes of figures.
    InDate.setDateEntry(true);
    for (platform::TextBox* box : {&InValue, &TEFName}) box->setNumeric(true);
    Grid8.move(2760, 960, 4065, 4935);
    HelpText.setMultiLine(true);
    HelpText.setLocked(true);
    HelpText.move(6840, 585, 2610, 5310);
    HelpText.setBackColor(platform::kCyan);
    HelpText.setFont(kBoxFont);
    Label1.move(0, 5940, 9480, 420);
    Label1.setBorder(true);
    Label1.setCaption("");
    // What a screen reader calls the parts that have no label of their own.
    DBName.setAccessibleName("Database Title");
    InDate.setAccessibleName("New Date");
    InValue.setAccessibleName("New Value");
    Grid8.setAccessibleName("Records");
    HelpText.setAccessibleName("Help");

    styleButton(Exitbut, "E&xit to Menu", 150, kButtonTop, 1590, kButtonHeight);
    styleButton(Printit, "To &Printer", 1890, kButtonTop, 1230, kButtonHeight);
    styleButton(ToRatios, "&Ratios", 3270, kButtonTop, 1125, 330);
    styleButton(NewFile, "&Delete All", 4560, kButtonTop, 1230, kButtonHeight);
    styleButton(CorrRecord, "&Correct Record", 5940, kButtonTop, 1770, kButtonHeight);
    styleButton(AddRecord, "&Add Record", 7860, kButtonTop, 1455, kButtonHeight);

    // Date, value and Add Record follow one another, so a record can be entered with Tab as well
    // as Enter. The earnings boxes follow in pairs, a year and then its amount.
    std::vector<platform::Control*> order{&DBName, &InDate, &InValue, &AddRecord};
    for (int i = 0; i < 5; ++i) {
        order.push_back(InDatext[i]);
        order.push_back(InEarnTxt[i]);
    }
    // The list type is spelled out because the pointers are to different control classes, from
    // which no common element type would be deduced.
    for (platform::Control* c : std::initializer_list<platform::Control*>{&TEFName, &Grid8, &CorrRecord, &NewFile,
                                                                          &ToRatios, &Printit, &Exitbut, &HelpText})
        order.push_back(c);
    form_.setTabOrder(order);
}

// Enter moves the focus instead of typing: from title or date to the value, from the value to Add
// Record, from a year to its earnings, and from there to the next year. A handler that sets
// keyAscii to 0 swallows the key.
void Dbase::connectEvents() {
    DBName.onKeyPress = [this](int& keyAscii) {
        if (keyAscii != platform::kEnterChar) return;
        keyAscii = 0;
        InValue.setFocus();
    };
    DBName.onLostFocus = [this] {
        // Tabbing through an untouched title stores nothing, because the text still equals what
        // filled_ last showed.
        if (filled_.changedByUser(DBName)) setDatabaseTitle(state, DBName.text());
    };

    InDate.onKeyPress = [this](int& keyAscii) {
        if (keyAscii == platform::kEnterChar) {
            keyAscii = 0;
            InValue.setFocus();
        } else if (!(keyAscii == platform::kBackspaceChar || keyAscii == platform::kDeleteChar || isDigit(keyAscii) ||
                     keyAscii == '.' || keyAscii == '-' || keyAscii == '/')) {
            refuse(keyAscii);
        }
    };
    InDate.onLostFocus = [this] {
        if (const std::optional<Date> date = parseDate(InDate.text())) {
            // Whatever form the date was typed in, the box ends up in the short date form, which
            // is the text InsertRecord keeps in the table.
            InDate.setText(formatDate(*date, "Short Date"));
        } else {
            platform::msgBox(kNotAProperDate, platform::MsgButtons::OK, "Entry error");
            InDate.setFocus();
        }
    };

    InValue.onKeyPress = [this](int& keyAscii) {
        if (keyAscii == platform::kEnterChar) {
            // A second Enter presses the button.
            keyAscii = 0;
            AddRecord.setFocus();
            return;
        }
        keyAscii = DecimalKeyFilter(keyAscii);
    };

    for (int i = 0; i < 5; ++i) {
        platform::TextBox& year = *InDatext[i];
        platform::TextBox& earnings = *InEarnTxt[i];
        // The handlers outlive this loop, so they capture i by value and reach the boxes through
        // the member arrays, not through the local references.
        year.onKeyPress = [this, i](int& keyAscii) {
            if (keyAscii == platform::kEnterChar) {
                keyAscii = 0;
                InEarnTxt[i]->setFocus();
                return;
            }
            keyAscii = DigitKeyFilter(keyAscii);
        };
        earnings.onKeyPress = [this, i](int& keyAscii) {
            if (keyAscii == platform::kEnterChar) {
                keyAscii = 0;
                // After the fifth amount (i = 4) there is no next year box, and InDatext[i + 1]
                // would lie past the array; the focus goes to the value box instead.
                if (i < 4)
                    InDatext[i + 1]->setFocus();
                else
                    InValue.setFocus();
                return;
            }
            keyAscii = DecimalKeyFilter(keyAscii);
        };
        year.onLostFocus = [this, i] {
            platform::TextBox& box = *InDatext[i];
            if (!filled_.changedByUser(box)) return;
            const double value = typedNumber(box.text());
            // Box i belongs to table row i + 1, since the earnings rows start at 1: the first box,
            // i = 0, writes row 1.
            setEarnings(state, 0, i + 1, value);
            // A year of 0 is shown as an empty box, matching isGiven, which counts 0 as not there.
            // Going through filled_.show makes the tidied text the new basis for telling user
            // changes.
            filled_.show(box, value == 0 ? std::string() : localeFigure(Cell(value).toText()));
        };
        earnings.onLostFocus = [this, i] {
            platform::TextBox& box = *InEarnTxt[i];
            // This check protects the stored amount: the box shows two decimals, so without it
            // merely passing through a box filled from 12.345 would write the shortened figure
            // back.
            if (!filled_.changedByUser(box)) return;
            // Further decimals are cut, not rounded: a typed 12.349 is stored as 12.34.
            const double value = valueToTwoDecimals(box.text());
            setEarnings(state, 1, i + 1, value);
            filled_.show(box, value == 0 ? std::string() : formatNumber(value, "###,,###.00"));
        };
    }

    TEFName.onKeyPress = [this](int& keyAscii) {
        if (isDigit(keyAscii)) return;
        // Backspace and Delete take the whole factor away.
        if (keyAscii == platform::kBackspaceChar || keyAscii == platform::kDeleteChar) TEFName.setText("");
        refuse(keyAscii);
    };
    HelpText.onKeyPress = [](int& keyAscii) { refuse(keyAscii); };
    Grid8.onKeyPress = [](int& keyAscii) { keyAscii = 0; };

    // ---------------------------------------------------------------- buttons
    AddRecord.onClick = [this] { AddRecord_Click(); };
    CorrRecord.onClick = [this] { CorrRecord_Click(); };
    NewFile.onClick = [this] { NewFile_Click(); };
    Exitbut.onClick = [this] { Exitbut_Click(); };
    form_.setExitButton(&Exitbut);
    ToRatios.onClick = [this] { ToRatios_Click(); };
    // The listing of the records, with the earnings beside its first lines.
    Printit.onClick = [this] { PrintDatabase(state, &form_); };
}

// The grid is set up before RefreshEntryForm fills it, and the correction state is cleared before
// the user can press Add Record.
void Dbase::Load() {
    HelpText.setText(helpText());
    SetUpRecordGrid();
    // An unfinished correction is not carried into a new showing.
    state.FormMode = formmode::kNone;
    state.CorrectRecordNumber = 0;
    RefreshEntryForm();
}

std::string Dbase::helpText() const {
    return entryFormHelp(state.TodayText);
}

void Dbase::SetUpRecordGrid() {
    setUpRecordGrid(Grid8);
}

// Takes a table row, 1 to 5, and fills the boxes at index row - 1. The fill goes through filled_,
// so it does not count as a change by the user.
void Dbase::showEarningsRow(int row) {
    filled_.show(*InDatext[row - 1], formatCell(state.EarningsData(kEarningsYearColumn, row), "####"));
    filled_.show(*InEarnTxt[row - 1], formatCell(state.EarningsData(kEarningsColumn, row), "###,,###.00"));
}

// Fills the whole form from the state. Earnings boxes beyond EarningsCount keep what they show, so
// a caller that has emptied the table must refresh those itself, as NewFile_Click does. An error
// raised on the way ends the filling at that point with a message.
void Dbase::RefreshEntryForm() {
    try {
        filled_.show(DBName, state.DatabaseTitle);
        filled_.show(TEFName, localeFigure(Cell(state.EarningsFactor).toText()));
        for (int row = 1; row <= state.EarningsCount; ++row) showEarningsRow(row);
        clearRecordGrid(Grid8, state.RecordCount);
        fillRows();
    } catch (const RuntimeError&) {
        platform::msgBox("Unknown error6.", platform::MsgButtons::OK, "Help");
    }
}

// Refills the rows and the entry row without clearing the grid first, which suffices after a
// correction because the number of records is the same.
void Dbase::FillRecordGrid() {
    try {
        fillRows();
    } catch (const RuntimeError&) {
        platform::msgBox("Unknown error6.", platform::MsgButtons::OK, "Help");
    }
}

// Raises whatever its steps raise; both callers trap it. SetNextDate comes first because the date
// box is filled from NextDate.
void Dbase::fillRows() {
    SetNextDate();
    InValue.setText("");
    fillRecordRows(Grid8, state);
    // A correction puts its week number in this label, so the caption has to be set back for the
    // next new record.
    InNew.setCaption("   New");
    InDate.setText(formatDate(NextDate, "Short Date"));
    InValue.setText("");
}

// Proposes the date one week after record 1, the newest: 2 March gives 9 March. Without records, a
// date found in row 1 is proposed unchanged, and an empty cell gives today. A text there that is
// no date raises Type mismatch.
void Dbase::SetNextDate() {
    const Cell& newest = state.TrendData(kDateColumn, 1);
    if (newest.toText() != "") {
        const std::optional<Date> date = cellDate(newest);
        if (!date) raise(ErrorKind::TypeMismatch);
        NextDate = *date;
        if (state.RecordCount != 0) NextDate.serial += 7;
    } else {
        NextDate = today();
    }
    InDate.setText(formatDate(NextDate, "Short Date"));
}

void Dbase::AddRecord_Click() {
    const bool correcting = state.FormMode == formmode::kCorrectingRecord;
    // A value is refused by what it will be stored as: a new record keeps two
    // decimals, so 0.005 would be stored as 0; a correction keeps every decimal.
    const double value = correcting ? typedNumber(InValue.text()) : valueToTwoDecimals(InValue.text());
    // The refusal comes before either route, so a correction under way stays under way and the
    // entry row keeps its text.
    if (value == 0) {
        platform::msgBox(kNoCompleteRecord, platform::MsgButtons::OK, "Help");
        return;
    }
    if (correcting)
        storeEntryRow(value);
    else
        addEntryRow(value);
}

// Tries the insert and tells the user why it failed. InsertRecord changes nothing unless it gives
// Inserted.
void Dbase::addEntryRow(double value) {
    // This starting value is what the switch sees when InsertRecord raises instead of returning.
    InsertOutcome outcome = InsertOutcome::NotADate;
    try {
        outcome = InsertRecord(state, InDate.text(), value);
    } catch (const RuntimeError&) {
        // a table in no state to take records: told as a date that cannot be stored
    }
    switch (outcome) {
        case InsertOutcome::Full:
            platform::msgBox(kDatabaseFull, platform::MsgButtons::OK, "Help");
            // Returns without a refresh, so the typed date and value stay in the entry row. The
            // other outcomes go on to the refresh, which replaces them with the next proposed date
            // and an empty value.
            return;
        case InsertOutcome::NewestValueNotANumber:
            platform::msgBox(kWrongValueEntry + state.TrendData(kValueColumn, 1).toText(), platform::MsgButtons::OK,
                             "Value Entry Error");
            break;
        case InsertOutcome::NotADate:
            platform::msgBox(kWrongDateEntry + state.TodayText, platform::MsgButtons::OK, "Date Entry Error");
            break;
        case InsertOutcome::Inserted:
            break;
    }
    // After an insert this redraws the moved rows, renews the week numbers and proposes the
    // following date; the focus then waits in the value box for the next record.
    RefreshEntryForm();
    InValue.setFocus();
}

void Dbase::CorrRecord_Click() {
    if (state.RecordCount == 0) {
        platform::msgBox(kNoRecordsToCorrect, platform::MsgButtons::OK, "Help");
        return;
    }
    // The prompt answers through CorrectRecordNumber, overwriting the number of a correction under
    // way, so that number is captured by value for afterRecordNumber to put back.
    const std::int16_t before =
        state.FormMode == formmode::kCorrectingRecord ? state.CorrectRecordNumber : std::int16_t{0};
    app.showModal(forms::InRecNum, [this, before] { afterRecordNumber(before); });
}

// With record 4 under correction and 20 records, an answer of 0 or 25 restores 4 and leaves the
// entry row alone; an answer of 7 loads record 7 in its place.
void Dbase::afterRecordNumber(std::int16_t before) {
    const int number = state.CorrectRecordNumber;
    if (number == 0) {
        // Cancelled, or record 0: the entry row stays as it was, a correction under way included.
        state.CorrectRecordNumber = before;
        return;
    }
    if (number > state.RecordCount || number < 0) {
        state.CorrectRecordNumber = before;
        platform::msgBox(kNoSuchRecord, platform::MsgButtons::OK, "Help");
        return;
    }
    // From here Add Record stores into this row instead of inserting a new one.
    state.FormMode = formmode::kCorrectingRecord;
    InNew.setCaption(RightJustify(formatCell(state.TrendData(kWeekColumn, number), "####"), 6));
    InDate.setText(recordDateText(state.TrendData(kDateColumn, number)));
    // The value comes from the cell's own text, not a two-decimal format, because a correction is
    // stored with every decimal the box holds.
    InValue.setText(localeFigure(state.TrendData(kValueColumn, number).toText()));
}

// StoreCorrection raises on a text that is no date or a number that names no record, and leaves
// the record as it was.
void Dbase::storeEntryRow(double value) {
    try {
        StoreCorrection(state, state.CorrectRecordNumber, InDate.text(), value);
    } catch (const RuntimeError&) {
        platform::msgBox("Unknown error3", platform::MsgButtons::OK, "Help");
    }
    // The entry row goes back to adding whether or not the correction could be stored.
    state.FormMode = formmode::kNone;
    state.CorrectRecordNumber = 0;
    FillRecordGrid();
}

void Dbase::NewFile_Click() {
    // Yes goes back to save, so Escape and the close box give Yes: nothing is erased.
    if (platform::msgBox(&form_, state.FileInMemory + kDeleteAllQuestion, platform::MsgButtons::YesNo,
                         "Create New File", platform::MsgResult::Yes) == platform::MsgResult::Yes)
        return;
    // The factor stays as the user set it, in its box too.
    if (filled_.changedByUser(TEFName)) setEarningsFactor(state, static_cast<float>(leadingNumber(TEFName.text())));
    deleteAllRecords(state);
    state.FormMode = formmode::kNone;
    state.CorrectRecordNumber = 0;
    // All five rows are shown here because the emptied database has an EarningsCount of 0, for
    // which RefreshEntryForm would touch no earnings box and the old figures would remain.
    for (int row = 1; row <= kMaxEarnings; ++row) showEarningsRow(row);
    RefreshEntryForm();
    app.modelChanged();
}

// Years and amounts are already in the state from their lost-focus handlers; the factor box has
// none, so it is read here.
void Dbase::CollectEarnings() {
    // A factor box left as it was keeps the factor as it is (the box shows it shortened).
    if (filled_.changedByUser(TEFName)) setEarningsFactor(state, static_cast<float>(typedNumber(TEFName.text())));
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    zel::CollectEarnings(state);
}

void Dbase::Exitbut_Click() {
    // The earnings are closed up before another form shows, and unloading this form comes last, so
    // nothing here uses it afterwards.
    CollectEarnings();
    app.show(forms::Trendmenu);
    app.unload(forms::Dbase);
}

void Dbase::ToRatios_Click() {
    // Checked before CollectEarnings, so a refusal leaves the factor and the earnings rows as they
    // were.
    if (state.RecordCount < 3) {
        platform::msgBox(kTooFewForRatios, platform::MsgButtons::OK, "Help");
        Grid8.setFocus();
        return;
    }
    CollectEarnings();
    // The sheet works out its figures as it comes on the screen.
    app.show(forms::Averatios);
    app.unload(forms::Dbase);
}

}  // namespace zel
