// The main menu and the start-up.
#pragma once

#include "shell/App.h"

namespace zel {

using namespace values;

class mainmenu : public FormModule {
public:
    explicit mainmenu(App& app);
    std::string helpSection() const override { return "menu"; }
    void Load() override;
    // Each time the menu comes back (from the settings form, say) it shows the name as the settings hold it.
    void Shown() override;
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
