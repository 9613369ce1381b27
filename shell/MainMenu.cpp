#include "shell/MainMenu.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/Services.h"
#include "shell/FormNames.h"
#include "shell/FormStyle.h"
#include "shell/ReportHelpers.h"
#include "shell/UserFiles.h"

namespace zel {

using namespace values;

namespace {

// The left column opens the calculators: each names its form and, where the form
// has modes, the mode it opens in.
const MenuButton kButtons[] = {
    {"Savings", "Planning your &Investment", 540, 500, MenuAction::ShowForm, "CalcInpt", 1},  // the growth mode
    {"Plan401", "Planning your &401(k)", 540, 1300, MenuAction::ShowForm, "PlanK"},
    {"Retirement", "Planning your &Retirement", 540, 2100, MenuAction::ShowForm, "Income"},
    {"SavComp", "Investment &Comparisons", 540, 2900, MenuAction::ShowForm, "CalcInpt", 2},  // the comparison mode
    {"CapReq", "Amount of Capital R&equired", 540, 3700, MenuAction::ShowForm, "CalCaptl"},
    {"CompCompare", "&Find Annual Compound Growth", 540, 4500, MenuAction::ShowForm, "FindComp"},
    {"Ratios", "&Zelvora Menu", 5500, 500, MenuAction::ShowForm, forms::Trendmenu},
    {"Hestramor", "&Hestramor", 5500, 1300, MenuAction::HelpPage, kAboutPage},
    {"HowtoUse", "How to Use the &Program", 5500, 2100, MenuAction::HelpPage, kGuidePage},
    {"PtrFnt", "Personalize &Settings", 5520, 3700, MenuAction::ShowModal, forms::SymbolFonts},
    {"Exit", "E&xit Program", 5500, 4500, MenuAction::Quit},
};

}  // namespace

std::span<const MenuButton> mainmenu::buttons() {
    return kButtons;
}

mainmenu::mainmenu(App& app)
    : FormModule(app, forms::mainmenu), buttons_(addButtons()), MyName(form_.addLabel("MyName")) {
    form_.setCaption("Zelvora 95");
    form_.move(platform::kMainFormPlace);
    form_.setBackColor(platform::kBlue);
    form_.setIcon(app.pathOf("zelvora.png"));

    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const MenuButton& entry = kButtons[i];
        platform::CommandButton& b = *buttons_[i];
        styleButton(b, entry.caption, entry.left, entry.top, kMenuButtonWidth, kMenuButtonHeight);
        b.setBackColor(platform::kCyan);
        b.onClick = [this, &entry] { click(entry); };
        if (entry.action == MenuAction::Quit) form_.setExitButton(&b);
    }
    form_.setTabOrder({buttons_.begin(), buttons_.end()});

    MyName.move(4605, 5940, 0, 0);
    MyName.setBackColor(platform::kCyan);
    MyName.setBorder(true);
    MyName.setAlignment(platform::Align::Center);
    MyName.setFont(kLabelFont);
    MyName.setAutoSize(true);
    MyName.setVisible(false);
}

std::vector<platform::CommandButton*> mainmenu::addButtons() {
    std::vector<platform::CommandButton*> made;
    for (const MenuButton& entry : kButtons) made.push_back(&form_.addCommandButton(entry.name));
    return made;
}

platform::CommandButton& mainmenu::button(const std::string& name) {
    for (platform::CommandButton* b : buttons_)
        if (b->name() == name) return *b;
    throw std::logic_error("the main menu has no button " + name);
}

void mainmenu::click(const MenuButton& entry) {
    switch (entry.action) {
        case MenuAction::ShowForm:
            if (entry.formMode) state.FormMode = *entry.formMode;
            app.showInstead(forms::mainmenu, entry.target);
            return;
        case MenuAction::ShowModal:
            app.load(entry.target);
            app.hide(forms::mainmenu);
            app.showModal(entry.target, [this] { app.show(forms::mainmenu); });
            return;
        case MenuAction::HelpPage:
            openHelpPage(app, entry.target);
            return;
        case MenuAction::Quit:
            app.quit();
            return;
    }
    throw std::logic_error(std::string("no action for the menu button ") + entry.name);
}

void mainmenu::Load() {
    // Nothing at start-up stops the program: a step that fails takes its
    // fallback in silence and start-up goes on.
    std::error_code ignored;
    // Data and settings files are found beside the program; the settings are
    // read by their full path, so a folder that cannot be made current costs nothing.
    std::filesystem::current_path(app.programFolder(), ignored);

    state.LinesPerPage = printerLinesPerPageOrFallback();
    // The settings are read whether or not the printer could be asked: a user
    // without a printer keeps the symbol and name they saved, and leaving the
    // settings form does not write empty ones over them.
    LoadCurSys();
    offerLastFileName(app);

    app.show(forms::bakgnd);
    try {
        state.TodayText = formatDate(today(), "Short Date");
    } catch (const RuntimeError&) {
        // a clock outside the calendar: the date messages go without an example
    }
}

void mainmenu::Shown() {
    showUserName();
}

void mainmenu::LoadCurSys() {
    if (readUserSettings(app))
        showUserName();
    else
        MyName.setVisible(false);
    // An empty symbol after reading turns back into the dollar sign.
    if (state.CurrencySymbol.empty()) state.CurrencySymbol.assign(1, '$');
}

void mainmenu::showUserName() {
    if (!state.UserName.empty()) {
        MyName.setCaption(state.UserName);
        MyName.setVisible(true);
    } else {
        MyName.setVisible(false);
    }
}

}  // namespace zel
