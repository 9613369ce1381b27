// The settings form: the currency symbol, the report font and the user's name.
#pragma once

#include "shell/App.h"

namespace zel {

using namespace values;

class SymbolFonts : public FormModule {
public:
    explicit SymbolFonts(App& app);
    std::string helpSection() const override { return "settings"; }
    void Load() override;
    platform::Control* initialFocus() override { return &ExitFonts; }

    platform::Frame& Frame1;
    platform::OptionButton &Option1, &Option2;
    platform::Label& Label2;
    platform::TextBox& InCurrency;
    platform::Label& Label3;
    platform::TextBox& InMyName;
    platform::Label& Label1;
    platform::CommandButton& ExitFonts;

private:
    void ExitFonts_Click();
};

}  // namespace zel
