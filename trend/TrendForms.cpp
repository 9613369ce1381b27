/*
 * Gives the App a maker for each of four forms, filed under the form's name; a maker builds a new
 * form on the App it is handed.
 */
#include "trend/TrendForms.h"

#include "trend/Dbase.h"
#include "trend/FileDir.h"
#include "trend/InRecNum.h"
#include "trend/Trendmenu.h"

namespace zel {

void registerTrendForms(App& app) {
    app.registerForm("Trendmenu", [](App& a) { return std::make_unique<Trendmenu>(a); });
    app.registerForm("Dbase", [](App& a) { return std::make_unique<Dbase>(a); });
    app.registerForm("InRecNum", [](App& a) { return std::make_unique<InRecNum>(a); });
    app.registerForm("FileDir", [](App& a) { return std::make_unique<FileDir>(a); });
}

}  // namespace zel
