// Test programs run with a real QApplication (offscreen platform), so form
// tests drive real widgets and pure tests pay nothing for it.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/Services.h"
#include "values/ValueServices.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    values::installValueServices(platform::valueServices());
    // The tests' figures and dates are those of the C locale, whatever the
    // desktop that runs them uses; a test of another locale sets its own.
    platform::setLocaleName("C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
