// What the tests of the database menu share: a fixture with the menu on screen whose file dialog answers from a script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DialogScript.h"
#include "support/Fixture.h"
#include "support/TestLocale.h"
#include "trend/Trendmenu.h"

namespace zeltest {

using namespace values;

// The database menu shown, the locale en_US (the one before again afterwards).
class DatabaseMenuTest : public ::testing::Test, public ProgramFixture {
protected:
    void SetUp() override;

    zel::SharedState& state() { return app->state; }
    zel::Trendmenu& menu();
    bool shown(const char* name);

    // Opens a file through the menu, the dialog answering with its path.
    void open(const std::string& path);
    // Writes the file into the test's folder and opens it.
    void openFile(const std::string& name, const std::string& content);
    // The messages asked so far, each as "title: text".
    std::vector<std::string> asked();

    TestLocale locale{"en_US"};
    DialogScript dialog;
};

}  // namespace zeltest
