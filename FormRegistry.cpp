#include "FormRegistry.h"

#include "calculators/CalcInpt.h"
#include "calculators/Calcyear.h"
#include "shell/FormNames.h"
#include "shell/MainMenu.h"
#include "shell/SymbolFonts.h"

namespace zel {

namespace {

template <class T>
void add(App& app, const char* name) {
    app.registerForm(name, [](App& a) { return std::make_unique<T>(a); });
}

}  // namespace

void registerProgramForms(App& app) {
    add<bakgnd>(app, forms::bakgnd);
    add<mainmenu>(app, forms::mainmenu);
    add<SymbolFonts>(app, forms::SymbolFonts);
    add<CalcInpt>(app, forms::CalcInpt);
    add<Calcyear>(app, forms::Calcyear);
}

}  // namespace zel
