// The main menu, the blue background behind every form, and the start-up.
#pragma once

#include "shell/App.h"

namespace zel {

// The plain blue form that stays behind everything for the whole run.
class bakgnd : public FormModule {
public:
    explicit bakgnd(App& app);
};

class mainmenu : public FormModule {
public:
    explicit mainmenu(App& app);
    void Load() override;
    platform::Control* initialFocus() override { return &Savings; }

    // Reads "Personal.zlp" into the settings and shows or hides the name label.
    void LoadCurSys();
    // Shows the user's name at the foot of the menu, or hides the label when there is none.
    void showUserName();

    platform::CommandButton &Savings, &Plan401, &Retirement, &SavComp, &CapReq, &CompCompare, &Ratios, &Hestramor,
        &HowtoUse, &PtrFnt, &Exit;
    platform::Label& MyName;

private:
    void openForm(const std::string& name);
};

}  // namespace zel
