#include "calculators/CalculatorForms.h"

#include "calculators/CalcInpt.h"
#include "calculators/Calcyear.h"

namespace zel {

void registerCalculatorForms(App& app) {
    app.registerForm("CalcInpt", [](App& a) { return std::make_unique<CalcInpt>(a); });
    app.registerForm("Calcyear", [](App& a) { return std::make_unique<Calcyear>(a); });
}

}  // namespace zel
