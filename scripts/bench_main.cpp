// The main of every benchmark program: the offscreen platform with a real
// QApplication, the value kinds told the locale's date and the clock, and
// message boxes answered OK, so a benchmark never waits for a click.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/Services.h"
#include "values/ValueServices.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::initialise();
    values::installValueServices({platform::beep, platform::localeShortDateFormat, platform::todayDate});
    platform::setMessageHandler([](const platform::MessageRecord&) { return platform::MsgResult::OK; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setMessageHandler(nullptr);
    return 0;
}
