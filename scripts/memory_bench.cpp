// Does the program's memory stay flat in use? Drives the real forms on the
// offscreen platform by keys, as a user does all day: each calculator opened
// from the main menu, a figure typed into its first box, Calculate, its chart
// shown and left, every fifth round its report printed (to a PDF); the
// database menu, the sample opened through the real file dialog (painted, its
// name typed into the dialog's name box and Enter pressed), a record added in
// the entry form, the averages sheet and the trend chart shown and left, and
// the menu left with its question answered. Every window is painted after
// each step. After a warm-up it prints what the rounds added to the heap in
// use (mallinfo2), the resident set and the proportional set size
// (/proc/self/status, /proc/self/smaps_rollup).
//
// Beside it, in the same run, its anchors: the same numbers of rounds of a
// plain Qt program that shows a file dialog, painted and answered the same
// way, once making a new dialog each round (as Qt's own examples do), once
// showing one dialog again and again. Asserts nothing.
//
// It ends without taking the forms down, so that under heaptrack what the
// rounds left held shows as not freed: run it with two counts of rounds and
// compare them with `heaptrack_print -d`.
//
//   build/scripts/memory_bench [rounds, default 80] [warm-up rounds, default 20]
//   build/scripts/memory_bench --plain-dialog new|kept [rounds] [warm-up]    one anchor alone
#include <malloc.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "FormRegistry.h"
#include "calculators/capital/CalCaptl.h"
#include "calculators/compound/FindComp.h"
#include "calculators/growth/CalcInpt.h"
#include "calculators/income/Income.h"
#include "calculators/plank/PlanK.h"
#include "platform/Places.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/testing/Testing.h"
#include "shell/FormNames.h"
#include "trend/Messages.h"
#include "values/ValueServices.h"

namespace {

namespace forms = zel::forms;
namespace fs = std::filesystem;

// ---------------------------------------------------------------- what the process holds

struct Memory {
    long heap = 0;      // bytes in use on the heap
    long resident = 0;  // kB resident (VmRSS)
    long pss = 0;       // kB, the shared pages divided among the processes that share them
    long own = 0;       // kB resident that no other process shares (Private_Clean and Private_Dirty)
};

long fieldOf(const char* file, const std::string& name) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + name.size());
    return -1;
}

Memory memoryNow() {
    const struct mallinfo2 info = mallinfo2();
    return {
        static_cast<long>(info.uordblks + info.hblkhd), fieldOf("/proc/self/status", "VmRSS:"),
        fieldOf("/proc/self/smaps_rollup", "Pss:"),
        fieldOf("/proc/self/smaps_rollup", "Private_Clean:") + fieldOf("/proc/self/smaps_rollup", "Private_Dirty:")};
}

// ---------------------------------------------------------------- driving the windows

// A step that did not do what a user sees it do ends the run: the figures would mean nothing.
[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "memory_bench: %s\n", why.c_str());
    std::fflush(stdout);
    std::_Exit(1);
}

// What the event loop does between two keys: deferred deletions, then every
// window shown painted.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) window->repaint();
    QApplication::processEvents();
}

// The real file dialog, once it is up: painted with its folder listed, the
// name typed into its name box and Enter pressed (again, should the box's
// completion list take the first Enter).
void answerFileDialog(const QString& name, int tries = 0) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!edit) {
        if (tries > 500) fail("the file dialog did not come up");
        QTimer::singleShot(5, [name, tries] { answerFileDialog(name, tries + 1); });
        return;
    }
    // Its list shows the folder once Qt's model has read it, in a thread of its own.
    const auto* files = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (files && files->model()->rowCount(files->rootIndex()) == 0 && tries < 500) {
        QTimer::singleShot(5, [name, tries] { answerFileDialog(name, tries + 1); });
        return;
    }
    QApplication::setActiveWindow(dialog);
    settle();
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, name);
    settle();
    for (int i = 0; i < 3 && dialog->isVisible(); ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    if (dialog->isVisible()) fail("the file dialog did not take the name typed");
}

class Program {
public:
    explicit Program(const fs::path& folder) : app_(places(folder)), printouts_(folder / "Printouts") {
        platform::setMessageHandler([](const platform::MessageRecord& record) {
            // A printout goes ahead; the records added are not kept; anything else is left by Escape.
            if (record.text.find("Continue with Printout") != std::string::npos) return platform::MsgResult::Yes;
            if (record.title == zel::kChangedTitle) return platform::MsgResult::No;
            return record.escape;
        });
        zel::registerProgramForms(app_);
        app_.state.CurrencySymbol.assign(1, '$');
        app_.show(forms::bakgnd);
        app_.show(forms::mainmenu);
        settle();
    }

    void round(bool print) {
        for (const Calculator& calculator : kCalculators) useCalculator(calculator, print);
        useDatabase();
    }

private:
    struct Calculator {
        Qt::Key key;  // its access key on the main menu
        const char* form;
        QStringList figures;  // typed into its boxes from the first one, Tab after each
    };
    inline static const Calculator kCalculators[] = {
        {Qt::Key_I, forms::CalcInpt, {"5000"}},
        {Qt::Key_C, forms::CalcInpt, {"5000"}},
        {Qt::Key_R, forms::Income, {"5000"}},
        {Qt::Key_4, forms::PlanK, {"5000"}},
        {Qt::Key_E, forms::CalCaptl, {"5000"}},
        // It starts empty: the cost, the value now and the years.
        {Qt::Key_F, forms::FindComp, {"1000", "2500", "10"}},
    };

    static platform::ProgramPlaces places(const fs::path& folder) {
        platform::ProgramPlaces places = platform::placesInFolder(folder.string());
        platform::printer().setPdfFolder(places.printoutFolder);
        return places;
    }

    QWidget* window(const char* form) {
        if (!app_.isLoaded(form)) fail(std::string("the form is not there: ") + form);
        QWidget* window = platform::widgetOf(app_.get<zel::FormModule>(form).form());
        if (!window->isVisible()) fail(std::string("the form is not shown: ") + form);
        return window;
    }

    // Alt and the key on the form, which must then show `then`.
    void press(const char* form, Qt::Key key, const char* then) {
        QWidget* on = window(form);
        QApplication::setActiveWindow(on);
        QTest::keyClick(on, key, Qt::AltModifier);
        settle();
        window(then);
    }

    // Each figure typed into the box that has the focus, then Tab.
    void type(const char* form, const QStringList& figures) {
        QApplication::setActiveWindow(window(form));
        for (const QString& figure : figures) {
            QWidget* box = QApplication::focusWidget();
            if (!box) fail(std::string("no box has the focus on ") + form);
            QTest::keyClicks(box, figure);
            QTest::keyClick(box, Qt::Key_Tab);
            settle();
        }
    }

    void useCalculator(const Calculator& calculator, bool print) {
        press(forms::mainmenu, calculator.key, calculator.form);
        type(calculator.form, calculator.figures);
        press(calculator.form, Qt::Key_C, calculator.form);
        press(calculator.form, Qt::Key_S, forms::Graphics);
        press(forms::Graphics, Qt::Key_X, calculator.form);
        if (print) {
            press(calculator.form, Qt::Key_P, calculator.form);
            std::error_code ignored;
            fs::remove_all(printouts_, ignored);
        }
        press(calculator.form, Qt::Key_X, forms::mainmenu);
    }

    void useDatabase() {
        press(forms::mainmenu, Qt::Key_Z, forms::Trendmenu);
        // The dialog starts in the program's folder, where the sample is.
        QTimer::singleShot(0, [] { answerFileDialog(QStringLiteral("Sample.zlv")); });
        press(forms::Trendmenu, Qt::Key_O, forms::Dbase);
        if (app_.state.RecordCount < 1) fail("the sample did not open");
        const int records = app_.state.RecordCount;
        type(forms::Dbase, {QStringLiteral("14.5")});
        press(forms::Dbase, Qt::Key_A, forms::Dbase);
        if (app_.state.RecordCount != records + 1) fail("the record was not added");
        press(forms::Dbase, Qt::Key_X, forms::Trendmenu);
        press(forms::Trendmenu, Qt::Key_V, forms::Averatios);
        press(forms::Averatios, Qt::Key_X, forms::Trendmenu);
        press(forms::Trendmenu, Qt::Key_G, forms::TrendGraph);
        press(forms::TrendGraph, Qt::Key_X, forms::Trendmenu);
        press(forms::Trendmenu, Qt::Key_X, forms::mainmenu);
    }

    zel::App app_;
    fs::path printouts_;
};

// ---------------------------------------------------------------- the anchors: a plain Qt program

// A file dialog of a plain Qt program, shown in the folder, painted and answered with the name.
void plainDialogRound(QFileDialog* kept, const QString& folder) {
    QFileDialog* dialog =
        kept ? kept
             : new QFileDialog(nullptr, QStringLiteral("Open"), folder, QStringLiteral("Zelvora Database (*.zlv)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setDirectory(folder);
    QTimer::singleShot(0, [] { answerFileDialog(QStringLiteral("Sample.zlv")); });
    dialog->exec();
    if (!kept) delete dialog;
    settle();
}

// ---------------------------------------------------------------- the rounds

// What the memory grew by from one moment to another, in a line.
std::string growth(const Memory& from, const Memory& to) {
    char line[160];
    std::snprintf(line, sizeof line, "heap %+8.1f KB, resident %+6ld kB, own %+6ld kB, Pss %+6ld kB",
                  (to.heap - from.heap) / 1024.0, to.resident - from.resident, to.own - from.own, to.pss - from.pss);
    return line;
}

struct Added {
    Memory start, end;
};

// Runs the warm-up, then the rounds; with `report`, a line every ten rounds.
Added measure(const std::function<void(int)>& round, int rounds, int warmUp, bool report) {
    for (int i = 0; i < warmUp; ++i) round(i);
    settle();
    Added added;
    added.start = memoryNow();
    Memory previous = added.start;
    if (report)
        std::printf("after %d rounds of warm-up: heap %.1f KB, resident %ld kB, own %ld kB, Pss %ld kB\n", warmUp,
                    added.start.heap / 1024.0, added.start.resident, added.start.own, added.start.pss);
    for (int i = 1; i <= rounds; ++i) {
        round(warmUp + i - 1);
        const Memory now = memoryNow();
        if (report && (i % 10 == 0 || i == 1)) {
            std::printf("round %3d: %s since the line before\n", i, growth(previous, now).c_str());
            previous = now;
        }
    }
    added.end = memoryNow();
    return added;
}

int numberArg(int argc, char** argv, int at, int fallback) {
    return argc > at ? std::atoi(argv[at]) : fallback;
}

// The plain Qt program's rounds, in a process of their own; prints the memory
// before and after them on stdout, four numbers each.
int plainDialogMain(bool keep, int rounds, int warmUp) {
    const QString folder = QStringLiteral(ZELVORA_PROGRAM_DIR);
    QFileDialog* kept =
        keep ? new QFileDialog(nullptr, QStringLiteral("Open"), folder, QStringLiteral("Zelvora Database (*.zlv)"))
             : nullptr;
    const Added added = measure([&](int) { plainDialogRound(kept, folder); }, rounds, warmUp, false);
    for (const Memory& m : {added.start, added.end}) std::printf("%ld %ld %ld %ld\n", m.heap, m.resident, m.own, m.pss);
    std::fflush(stdout);
    std::_Exit(0);
}

// Runs one anchor in a process of its own and prints what its rounds added.
void runAnchor(const std::string& self, const char* kind, const char* what, int rounds, int warmUp) {
    const std::string command = "QT_QPA_PLATFORM=offscreen '" + self + "' --plain-dialog " + kind + " " +
                                std::to_string(rounds) + " " + std::to_string(warmUp) + " 2>/dev/null";
    Memory before, after;
    FILE* pipe = ::popen(command.c_str(), "r");
    bool read = pipe != nullptr;
    for (Memory* m : {&before, &after})
        read = read && std::fscanf(pipe, "%ld %ld %ld %ld", &m->heap, &m->resident, &m->own, &m->pss) == 4;
    if (pipe) ::pclose(pipe);
    std::printf("plain Qt, %-34s %s\n", (std::string(what) + ":").c_str(),
                read ? growth(before, after).c_str() : "did not run");
}

}  // namespace

int main(int argc, char** argv) {
    // The rounds run on the offscreen platform; the plain Qt program alone runs on the one the caller chose
    // (scripts/bench-memory.sh runs it under Xvfb with openbox).
    const bool plainDialog = argc > 2 && std::string(argv[1]) == "--plain-dialog";
    if (!plainDialog || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // No printer: a printout becomes a PDF in the program's Printouts folder.
    qputenv("CUPS_SERVER", "/nonexistent/zelvora-memory-bench.sock");
    QApplication application(argc, argv);
    platform::initialise();
    values::installValueServices(platform::valueServices());
    if (plainDialog)
        return plainDialogMain(std::string(argv[2]) == "kept", numberArg(argc, argv, 3, 80),
                               numberArg(argc, argv, 4, 20));
    const int rounds = numberArg(argc, argv, 1, 80);
    const int warmUp = numberArg(argc, argv, 2, 20);

    // A program folder of its own: the build's sample and help pages, and the printouts and settings it writes.
    const fs::path folder = fs::temp_directory_path() / ("zelvora-memory-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* file : {"Sample.zlv", "Trends.html", "zlvhestr.html", "zelvora.png"}) {
        std::error_code ignored;
        fs::copy_file(fs::path(ZELVORA_PROGRAM_DIR) / file, folder / file, ignored);
    }

    // The anchors are this program again; the main menu makes another folder the current one.
    std::error_code ignored;
    const std::string self = fs::read_symlink("/proc/self/exe", ignored).string();
    std::printf("memory_bench: %d rounds after %d of warm-up (every fifth round prints a report)\n", rounds, warmUp);
    // Kept to the end of the run and not taken down: what it holds then is what a profiler sees as left.
    Program& program = *new Program(folder);
    const Added added = measure([&](int i) { program.round(i % 5 == 4); }, rounds, warmUp, true);
    std::printf("the program, %-31s %s (heap %.2f KB a round)\n", (std::to_string(rounds) + " rounds added:").c_str(),
                growth(added.start, added.end).c_str(), (added.end.heap - added.start.heap) / 1024.0 / rounds);
    std::fflush(stdout);
    runAnchor(self, "new", "a new dialog each round", rounds, warmUp);
    runAnchor(self, "kept", "one dialog shown again", rounds, warmUp);
    fs::remove_all(folder, ignored);
    // Ends without taking the forms and the application down, so that a heap profiler (heaptrack) lists what
    // the rounds left held as not freed: run it with two counts of rounds and compare.
    std::fflush(stdout);
    std::_Exit(0);
}
