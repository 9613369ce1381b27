/*
 * Ties the averages sheet to the App and turns a form or help page that is not there into an
 * ordinary outcome.
 */
#include "trend/AnalysisForms.h"

#include "platform/Services.h"
#include "trend/Averatios.h"

namespace zel {

void registerAnalysisForms(App& app) {
    // The lambda captures nothing: the App is handed in when the form is made.
    app.registerForm(kAveratiosForm, [](App& a) { return std::make_unique<Averatios>(a); });
}

bool showIfPresent(App& app, const std::string& name) {
    if (!app.hasForm(name)) return false;
    app.show(name);
    return true;
}

void openAnalysisHelp(App& app, const std::string& section) {
    const std::string page = "Trends.html";
    if (!platform::showHelpPage(app.pathOf(page), section))
        platform::msgBox("The help page " + page + " could not be found beside the program.", platform::MsgButtons::OK,
                         "Help");
}

}  // namespace zel
