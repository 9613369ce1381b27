// Does the program's memory stay flat in use? Drives the real forms on the
// offscreen platform through rounds of what a user does all day: every
// calculator opened from the main menu and left by its Exit button, the
// database menu with the sample's averages sheet and trend chart opened and
// left, and the open dialog (the real one) cancelled. After a warm-up, it
// prints the heap in use after each round and what the rounds added.
// Asserts nothing.
//
//   build/scripts/memory_bench [rounds, default 80] [warm-up rounds, default 20]
#include <malloc.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "FormRegistry.h"
#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "shell/MainMenu.h"
#include "trend/Trendmenu.h"
#include "values/ValueServices.h"

namespace {

namespace forms = zel::forms;

// The bytes the program holds on the heap now.
long heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// Lets the deferred deletions of closed windows happen, as the event loop does between two clicks.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::processEvents();
    }
}

// Leaves a form by its window's close box, which clicks the form's exit button as the user would.
void leave(zel::App& app, const char* form) {
    if (!app.isLoaded(form)) throw std::runtime_error(std::string("the form did not open: ") + form);
    platform::widgetOf(app.get<zel::FormModule>(form).form())->close();
    settle();
}

// Clicks a button, then leaves the form it opened.
void openAndLeave(zel::App& app, platform::CommandButton& button, const char* form) {
    button.click();
    settle();
    leave(app, form);
}

class Rounds {
public:
    explicit Rounds(const std::filesystem::path& programFolder) : app(programFolder.string()) {
        platform::setMessageHandler([](const platform::MessageRecord& record) { return record.escape; });
        zel::registerProgramForms(app);
        app.state.CurrencySymbol.assign(1, '$');
        app.show(forms::bakgnd);
        app.show(forms::mainmenu);
        settle();
        sample_ = (programFolder / "Sample.zlv").string();
    }

    void round() {
        // Every calculator on the menu, each of its modes.
        for (const zel::MenuButton& entry : zel::mainmenu::buttons())
            if (entry.action == zel::MenuAction::ShowForm && std::string(entry.target) != forms::Trendmenu)
                openAndLeave(app, menu().button(entry.name), entry.target);

        // The database menu starts empty: the sample opened through it, its dialog answering with its path.
        menu().button("Ratios").click();
        settle();
        platform::setFileDialogHandler(
            [this](const platform::FileDialogRequest&) { return std::optional<std::string>(sample_); });
        trendMenu().LoadaFile.click();
        settle();
        platform::setFileDialogHandler(nullptr);
        if (app.state.RecordCount < 1) throw std::runtime_error("the sample did not open");
        openAndLeave(app, trendMenu().ShowRatios, forms::Averatios);
        openAndLeave(app, trendMenu().ShowTGraph, forms::TrendGraph);
        // The real open dialog, cancelled as soon as it is up.
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        });
        trendMenu().LoadaFile.click();
        settle();
        leave(app, forms::Trendmenu);
    }

    zel::App app;

private:
    std::string sample_;
    zel::mainmenu& menu() { return app.get<zel::mainmenu>(forms::mainmenu); }
    zel::Trendmenu& trendMenu() { return app.get<zel::Trendmenu>(forms::Trendmenu); }
};

int arg(int argc, char** argv, int at, int fallback) {
    return argc > at ? std::atoi(argv[at]) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::initialise();
    values::installValueServices(platform::valueServices());
    const int rounds = arg(argc, argv, 1, 80);
    const int warmUp = arg(argc, argv, 2, 20);
    // The program's folder of the build, with its sample database and help pages.
    const std::filesystem::path folder = std::filesystem::path(ZELVORA_PROGRAM_DIR);

    // Kept to the end of the run and not taken down: what it holds then is what a profiler sees as left.
    Rounds& program = *new Rounds(folder);
    for (int i = 0; i < warmUp; ++i) program.round();
    settle();
    malloc_trim(0);
    const long start = heapInUse();
    std::printf("heap in use after %d rounds of warm-up: %.1f KB\n", warmUp, start / 1024.0);
    long previous = start;
    for (int i = 1; i <= rounds; ++i) {
        program.round();
        settle();
        const long now = heapInUse();
        if (i % 10 == 0 || i == 1)
            std::printf("round %3d: %10.1f KB in use, %+8.1f KB since the last line\n", i, now / 1024.0,
                        (now - previous) / 1024.0);
        if (i % 10 == 0 || i == 1) previous = now;
    }
    const long end = heapInUse();
    std::printf("%d rounds added %.1f KB (%.2f KB a round)\n", rounds, (end - start) / 1024.0,
                (end - start) / 1024.0 / rounds);
    // Ends without taking the forms and the application down, so that a heap profiler (heaptrack) lists what
    // the rounds left held as not freed: run it with two counts of rounds and compare.
    std::fflush(stdout);
    std::_Exit(0);
}
