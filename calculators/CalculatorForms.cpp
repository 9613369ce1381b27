/*
 * Registers three calculator forms with the App, each as a name and a factory that builds the form
 * from the App it receives.
 */
#include "calculators/CalculatorForms.h"

#include "calculators/CalcInpt.h"
#include "calculators/Calcyear.h"
#include "calculators/Graphics.h"

namespace zel {

void registerCalculatorForms(App& app) {
    app.registerForm("CalcInpt", [](App& a) { return std::make_unique<CalcInpt>(a); });
    app.registerForm("Calcyear", [](App& a) { return std::make_unique<Calcyear>(a); });
    app.registerForm(kGraphicsForm, [](App& a) { return std::make_unique<Graphics>(a); });
}

}  // namespace zel
