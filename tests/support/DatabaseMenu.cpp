/*
 * Takes the menu through a file opening as a user would: the dialog's answer is queued, the button
 * clicked, and deferred work settled before the test looks at the result.
 */
#include "support/DatabaseMenu.h"

#include "shell/FormNames.h"

namespace zeltest {

using namespace values;

void DatabaseMenuTest::SetUp() {
    app->state.TodayText = zel::formatDate(zel::today(), "Short Date");
    app->show(zel::forms::Trendmenu);
}

zel::Trendmenu& DatabaseMenuTest::menu() {
    return app->get<zel::Trendmenu>(zel::forms::Trendmenu);
}

bool DatabaseMenuTest::shown(const char* name) {
    return app->isLoaded(name) && app->load(name).form().visible();
}

void DatabaseMenuTest::open(const std::string& path) {
    // Queued before the click, because the script answers an empty queue as a cancel.
    dialog.answers.push_back(path);
    menu().LoadaFile.click();
    settle();
}

void DatabaseMenuTest::openFile(const std::string& name, const std::string& content) {
    folder.write(name, content);
    open(folder.file(name));
}

std::vector<std::string> DatabaseMenuTest::asked() {
    std::vector<std::string> out;
    for (const auto& m : messages.asked()) out.push_back(m.title + ": " + m.text);
    return out;
}

}  // namespace zeltest
