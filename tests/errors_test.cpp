// One run-time error path: an error raised by the grid or an array inside a
// trapped handler reaches that handler's trap, which shows its own message.
#include <gtest/gtest.h>

#include <functional>

#include "calculators/growth/CalcInpt.h"
#include "support/Fixture.h"

using namespace zel;

namespace {

class TrappedErrorTest : public ::testing::Test, public zeltest::ProgramFixture {};

TEST_F(TrappedErrorTest, GridAndArrayErrorsInTheCalculatorsTrapGiveItsMessage) {
    app->state.FormMode = 1;
    app->show("CalcInpt");
    CalcInpt& calc = app->get<CalcInpt>("CalcInpt");
    struct Case {
        const char* what;
        std::function<void()> fault;
        ErrorKind kind;
    };
    const Case cases[] = {
        {"a grid row past the last", [&] { calc.Grid1.setRow(calc.Grid1.rows()); }, ErrorKind::InvalidRowValue},
        {"a grid column before the first", [&] { calc.Grid1.setCol(-1); }, ErrorKind::InvalidColumnValue},
        {"a cell read outside the grid", [&] { calc.Grid1.textAt(0, calc.Grid1.cols()); },
         ErrorKind::InvalidColumnValue},
        {"an array index past its bound", [&] { app->state.InputValues(9) = Currency::fromInt(1); },
         ErrorKind::SubscriptOutOfRange},
        {"an erased array",
         [&] {
             app->state.ReportTitles.erase();
             app->state.ReportTitles(0) = "x";
         },
         ErrorKind::SubscriptOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The run-time error itself, with the kind of the layer that raised it...
        try {
            c.fault();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what;
        }
        // ...and the same error inside the calculator's trap.
        messages.clear();
        bool ran = true;
        EXPECT_NO_THROW(ran = calc.frame().calculate([&] {
            c.fault();
            return true;
        })) << c.what;
        EXPECT_FALSE(ran) << c.what;
        ASSERT_EQ(messages.asked().size(), 1u) << c.what;
        EXPECT_EQ(messages.last().text, "Wrong entry, try again") << c.what;
        EXPECT_EQ(messages.last().title, "Help") << c.what;
    }
    EXPECT_TRUE(calc.form().visible());
}

}  // namespace
