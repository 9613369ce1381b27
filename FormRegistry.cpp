#include "FormRegistry.h"

#include "calculators/capital/CalCaptl.h"
#include "calculators/charts/Graphics.h"
#include "calculators/compound/FindComp.h"
#include "calculators/growth/CalcInpt.h"
#include "calculators/growth/Calcyear.h"
#include "calculators/growth/YearEnd.h"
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

// A calculator: its form under the name it declares, and the chart kinds it
// hands over to the charts form, which goes back to it.
template <class T>
void addCalculator(App& app) {
    add<T>(app, T::kFormName);
    for (const ChartHandOff& handOff : T::kCharts) app.charts.add(T::kFormName, handOff);
}

}  // namespace

void registerProgramForms(App& app) {
    add<bakgnd>(app, forms::bakgnd);
    add<mainmenu>(app, forms::mainmenu);
    add<SymbolFonts>(app, forms::SymbolFonts);
    // The calculators, a line each, and the growth form's year helper.
    addCalculator<CalcInpt>(app);
    add<Calcyear>(app, forms::Calcyear);
    addCalculator<CalCaptl>(app);
    addCalculator<FindComp>(app);
    addCalculator<Income>(app);
    addCalculator<PlanK>(app);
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
