#include "shell/MainMenu.h"

#include <filesystem>
#include <system_error>

#include "platform/Services.h"
#include "shell/FormModes.h"
#include "shell/FormNames.h"
#include "shell/FormStyle.h"
#include "shell/ReportHelpers.h"
#include "shell/UserFiles.h"

namespace zel {

using namespace values;

namespace {
constexpr int kButtonWidth = 3390, kButtonHeight = 500;
}

mainmenu::mainmenu(App& app)
    : FormModule(app, forms::mainmenu),
      Savings(form_.addCommandButton("Savings")),
      Plan401(form_.addCommandButton("Plan401")),
      Retirement(form_.addCommandButton("Retirement")),
      SavComp(form_.addCommandButton("SavComp")),
      CapReq(form_.addCommandButton("CapReq")),
      CompCompare(form_.addCommandButton("CompCompare")),
      Ratios(form_.addCommandButton("Ratios")),
      Hestramor(form_.addCommandButton("Hestramor")),
      HowtoUse(form_.addCommandButton("HowtoUse")),
      PtrFnt(form_.addCommandButton("PtrFnt")),
      Exit(form_.addCommandButton("Exit")),
      MyName(form_.addLabel("MyName")) {
    form_.setCaption("Zelvora 95");
    form_.move(platform::kMainFormPlace);
    form_.setBackColor(platform::kBlue);
    form_.setIcon(app.pathOf("zelvora.png"));

    struct Place {
        platform::CommandButton& button;
        const char* caption;
        int left, top;
    };
    const Place places[] = {
        {Savings, "Planning your &Investment", 540, 500},
        {Plan401, "Planning your &401(k)", 540, 1300},
        {Retirement, "Planning your &Retirement", 540, 2100},
        {SavComp, "Investment &Comparisons", 540, 2900},
        {CapReq, "Amount of Capital R&equired", 540, 3700},
        {CompCompare, "&Find Annual Compound Growth", 540, 4500},
        {Ratios, "&Zelvora Menu", 5500, 500},
        {Hestramor, "&Hestramor", 5500, 1300},
        {HowtoUse, "How to Use the &Program", 5500, 2100},
        {PtrFnt, "Personalize &Settings", 5520, 3700},
        {Exit, "E&xit Program", 5500, 4500},
    };
    for (const Place& p : places) {
        p.button.setCaption(p.caption);
        p.button.move(p.left, p.top, kButtonWidth, kButtonHeight);
        p.button.setBackColor(platform::kCyan);
        p.button.setFont(kButtonFont);
    }
    form_.setTabOrder({&Savings, &Plan401, &Retirement, &SavComp, &CapReq, &CompCompare, &Ratios, &Hestramor, &HowtoUse,
                       &PtrFnt, &Exit});

    MyName.move(4605, 5940, 0, 0);
    MyName.setBackColor(platform::kCyan);
    MyName.setBorder(true);
    MyName.setAlignment(platform::Align::Center);
    MyName.setFont(kLabelFont);
    MyName.setAutoSize(true);
    MyName.setVisible(false);

    Savings.onClick = [this] {
        state.FormMode = formmode::kGrowth;
        openForm(forms::CalcInpt);
    };
    Plan401.onClick = [this] { openForm(forms::PlanK); };
    Retirement.onClick = [this] { openForm(forms::Income); };
    SavComp.onClick = [this] {
        state.FormMode = formmode::kComparison;
        openForm(forms::CalcInpt);
    };
    CapReq.onClick = [this] { openForm(forms::CalCaptl); };
    CompCompare.onClick = [this] { openForm(forms::FindComp); };
    Ratios.onClick = [this] { openForm(forms::Trendmenu); };
    Hestramor.onClick = [this] { openHelpPage(this->app, kAboutPage); };
    HowtoUse.onClick = [this] { openHelpPage(this->app, kGuidePage); };
    PtrFnt.onClick = [this] {
        this->app.load(forms::SymbolFonts);
        this->app.hide(forms::mainmenu);
        this->app.showModal(forms::SymbolFonts, [this] { this->app.show(forms::mainmenu); });
    };
    Exit.onClick = [this] { this->app.quit(); };
    form_.setExitButton(&Exit);
}

void mainmenu::openForm(const std::string& name) {
    app.showInstead(forms::mainmenu, name);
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
