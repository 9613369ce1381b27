/*
 * Hands the App a factory for each form listed here, paired with the name under which the form is
 * registered. The add template turns a form class into such a factory, and registerProgramForms
 * calls it once per form. The factory builds the form from the App it is given.
 */
#include "FormRegistry.h"

#include "calculators/capital/CalCaptl.h"
#include "calculators/charts/Graphics.h"
#include "calculators/compound/FindComp.h"
#include "calculators/growth/CalcInpt.h"
#include "calculators/growth/Calcyear.h"
#include "calculators/income/Income.h"
#include "calculators/plank/PlanK.h"
#include "shell/FormNames.h"
#include "shell/MainMenu.h"
#include "shell/SymbolFonts.h"
#include "shell/bakgnd.h"
#include "trend/Averatios.h"
#include "trend/Dbase.h"
#include "trend/FileDir.h"
#include "trend/InRecNum.h"
#include "trend/PriceColumns.h"
#include "trend/TrendGraph.h"
#include "trend/Trendmenu.h"

namespace zel {

using namespace values;

namespace {

// T must have a constructor that takes an App&, and its full definition must be included above
// because make_unique needs it. The lambda captures nothing, so it holds on to no App of its own.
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
    add<CalCaptl>(app, forms::CalCaptl);
    add<FindComp>(app, forms::FindComp);
    add<Income>(app, forms::Income);
    add<PlanK>(app, forms::PlanK);
    add<Graphics>(app, forms::Graphics);
    add<Trendmenu>(app, forms::Trendmenu);
    add<Dbase>(app, forms::Dbase);
    add<InRecNum>(app, forms::InRecNum);
    add<FileDir>(app, forms::FileDir);
    add<Averatios>(app, forms::Averatios);
    add<TrendGraph>(app, forms::TrendGraph);
    add<PriceColumns>(app, forms::PriceColumns);
}

}  // namespace zel
