/*
 * The settings form for printer font, currency symbol and user name. Load fills the controls from
 * the shared state. The font choice goes back to the state on a click, the name when its box loses
 * focus, and the symbol on leaving. ExitFonts_Click then saves the settings, works out the lines
 * per page again and unloads the form.
 */
#include "shell/SymbolFonts.h"

#include "shell/FormNames.h"
#include "shell/FormStyle.h"
#include "shell/ReportHelpers.h"
#include "shell/UserFiles.h"

namespace zel {

using namespace values;

// Frame1 must be initialised before the two options, which are added to it by address. C++ takes
// that order from the member declarations, not from this list.
SymbolFonts::SymbolFonts(App& app)
    : FormModule(app, forms::SymbolFonts),
      Frame1(form_.addFrame("Frame1")),
      Option1(form_.addOptionButton("Option1", &Frame1)),
      Option2(form_.addOptionButton("Option2", &Frame1)),
      Label2(form_.addLabel("Label2")),
      InCurrency(form_.addTextBox("InCurrency")),
      Label3(form_.addLabel("Label3")),
      InMyName(form_.addTextBox("InMyName")),
      Label1(form_.addLabel("Label1")),
      ExitFonts(form_.addCommandButton("ExitFonts")) {
    form_.setCaption("Personalize");
    form_.move(2880, 1650, 3750, 3780);
    form_.setBackColor(platform::kGrey);
    form_.setFont(kLabelFont);

    Frame1.setCaption("Change Printer Font");
    Frame1.move(225, 210, 3300, 1410);
    Frame1.setBackColor(platform::kCyan);
    Frame1.setFont(kLabelFont);
    Option1.setCaption("Standard Printer Font");
    Option1.move(180, 450, 2760, 285);
    Option2.setCaption("Courier New 11 Point Font");
    Option2.move(180, 990, 3030, 285);
    for (platform::OptionButton* option : {&Option1, &Option2}) {
        option->setBackColor(platform::kCyan);
        option->setFont(kLabelFont);
    }

    Label2.setCaption("  Change Currency Symbol.");
    Label2.move(225, 1830, 3075, 285);
    Label3.setCaption("Type in your name");
    Label3.move(225, 2310, 3300, 825);
    Label3.setAlignment(platform::Align::Center);
    for (platform::Label* label : {&Label2, &Label3}) {
        label->setBackColor(platform::kCyan);
        label->setBorder(true);
        label->setFont(kLabelFont);
    }

    // The box starts at 3285, just inside the label's right edge at 225 + 3075 = 3300, and ends at
    // 3525, level with the frame above.
    InCurrency.move(3285, 1830, 240, 285);
    // With room for a single character, the key handler below has to empty the box for the next
    // one to fit.
    InCurrency.setMaxLength(1);
    // Lies over the lower part of Label3, which spans 2310 to 3135, so the prompt stays readable
    // above it.
    InMyName.move(315, 2700, 3120, 360);
    for (platform::TextBox* box : {&InCurrency, &InMyName}) {
        box->setBackColor(platform::kYellow);
        box->setFont(kLabelFont);
    }

    // The strip ends at 3360 + 420 = 3780, the height of the form, and the button lies within it;
    // a new form height means moving both.
    Label1.move(0, 3360, 3750, 420);
    Label1.setBorder(true);
    ExitFonts.setCaption("E&xit to Menu");
    ExitFonts.move(990, 3420, 1725, 325);
    ExitFonts.setFont(kButtonFont);

    form_.setTabOrder({&ExitFonts, &InCurrency, &InMyName, &Option1, &Option2});

    Option1.onClick = [this] { state.PrinterFontChoice = 0; };
    Option2.onClick = [this] { state.PrinterFontChoice = 6; };
    // The typed character replaces the symbol.
    InCurrency.onKeyPress = [this](int&) { InCurrency.setText(""); };
    InMyName.onLostFocus = [this] { state.UserName = InMyName.text(); };
    ExitFonts.onClick = [this] { ExitFonts_Click(); };
    // The close box and Escape leave as the button does, keeping what was typed.
    form_.setExitButton(&ExitFonts);
    form_.setEscapeButton(&ExitFonts);
}

void SymbolFonts::Load() {
    // Any choice other than 0 shows as Courier New, and the stored number stays as it is until an
    // option is clicked.
    if (state.PrinterFontChoice != 0)
        Option2.setValue(true);
    else
        Option1.setValue(true);
    InCurrency.setText(state.CurrencySymbol);
    InMyName.setText(state.UserName);
}

void SymbolFonts::ExitFonts_Click() {
    // The symbol has to be in the state before the settings are saved.
    state.CurrencySymbol = InCurrency.text();
    // A settings file that cannot be written is reported; the settings stay
    // in effect for this run.
    saveUserSettings(app);
    // A text height of 240 gives 15840 / 240 - 7 = 59 lines.
    state.LinesPerPage = printerLinesPerPageOrFallback();
    // The main menu shows the name again when it comes back.
    app.unload(forms::SymbolFonts);
}

}  // namespace zel
