// The main menu and the start-up. Its buttons come from one table, kButtons:
// each opens a form in the menu's place (a calculator, the database menu),
// opens the settings over it, opens a help page, or ends the program.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/App.h"

namespace zel {

using namespace values;

// What a button of the main menu does when it is clicked.
enum class MenuAction : std::uint8_t {
    ShowForm,   // the menu hides and the form named by target shows in its place
    ShowModal,  // the menu hides and the form named by target shows modally; the menu comes back when it closes
    HelpPage,   // the help page named by target opens beside the program
    Quit,       // the program ends at once
};

// A button of the main menu.
struct MenuButton {
    const char* name;     // the control's name
    const char* caption;  // "&" marks its access key
    int left, top;        // twips; every button is kMenuButtonWidth × kMenuButtonHeight
    MenuAction action;
    const char* target = "";                 // the form or the help page
    std::optional<std::int16_t> formMode{};  // FormMode for the form, set before it shows (the form's own mode)
};

inline constexpr int kMenuButtonWidth = 3390, kMenuButtonHeight = 500;

class mainmenu : public FormModule {
    // The buttons of the table, in its order, made before the label as the menu has always been built.
    std::vector<platform::CommandButton*> buttons_;

public:
    // The buttons in their tab order: down the left column, then down the right one.
    static std::span<const MenuButton> buttons();

    explicit mainmenu(App& app);
    std::string helpSection() const override { return "menu"; }
    void Load() override;
    // Each time the menu comes back (from the settings form, say) it shows the name as the settings hold it.
    void Shown() override;
    platform::Control* initialFocus() override { return buttons_.front(); }

    // Reads "Personal.zlp" into the settings and shows or hides the name label.
    void LoadCurSys();
    // Shows the user's name at the foot of the menu, or hides the label when there is none.
    void showUserName();

    // The button of the table by its name; a name the table does not hold throws std::logic_error.
    platform::CommandButton& button(const std::string& name);

    platform::Label& MyName;

private:
    std::vector<platform::CommandButton*> addButtons();
    void click(const MenuButton& entry);
};

}  // namespace zel
