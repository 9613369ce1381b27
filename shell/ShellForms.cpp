/*
 * Registers the shell's three forms with App, each under its name with a function that builds it
 * on request.
 */
#include "shell/ShellForms.h"

#include "shell/MainMenu.h"
#include "shell/SymbolFonts.h"

namespace zel {

void registerShellForms(App& app) {
    app.registerForm("bakgnd", [](App& a) { return std::make_unique<bakgnd>(a); });
    app.registerForm("mainmenu", [](App& a) { return std::make_unique<mainmenu>(a); });
    app.registerForm("SymbolFonts", [](App& a) { return std::make_unique<SymbolFonts>(a); });
}

}  // namespace zel
