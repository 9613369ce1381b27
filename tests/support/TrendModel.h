// A trend database in the shared state without a file, as the tests of the
// averages, their form and the printouts need it, and the sheet's labels read
// back by name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "shell/SharedState.h"
#include "trend/Ratios.h"

namespace zeltest {

struct EarningsRow {
    values::Cell year, earnings;
};

// The database as the menu and the file reader leave it: values newest first,
// one week apart from 15 March 1996 down, and the earnings rows.
void loadModel(zel::SharedState& s, const std::vector<values::Cell>& values,
               const std::vector<EarningsRow>& earnings = {}, float factor = 10,
               const std::string& title = "Growth Fund");

// Values as number cells.
std::vector<values::Cell> numbers(const std::vector<double>& values);

// The labels as the sheet leaves them: the last text written to each, by the form's control name.
std::map<std::string, std::string> shown(const zel::LabelTexts& texts);

}  // namespace zeltest
