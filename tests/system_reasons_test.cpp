// The reasons the system gives, in English whatever language the C library
// speaks: the table of error numbers, the reading back of Qt's texts, and a
// failed read and write while the C library speaks German.
#include <gtest/gtest.h>
#include <locale.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

#include "platform/SystemReasons.h"
#include "platform/TextFiles.h"
#include "support/FileSizeLimit.h"
#include "support/Fixture.h"

using platform::systemErrorOf;
using platform::systemReason;

namespace {

// The C library's messages in German while it lives; the language before comes back at its end.
class GermanMessages {
public:
    GermanMessages() : saved_(std::setlocale(LC_MESSAGES, nullptr)) {
        spoken_ = std::setlocale(LC_MESSAGES, "de_DE.UTF-8") != nullptr;
    }
    ~GermanMessages() { std::setlocale(LC_MESSAGES, saved_.c_str()); }
    GermanMessages(const GermanMessages&) = delete;
    GermanMessages& operator=(const GermanMessages&) = delete;
    // The locale is made by scripts/setup.sh; without it nothing here is German.
    bool spoken() const { return spoken_ && std::string(std::strerror(ENOENT)) != "No such file or directory"; }

private:
    std::string saved_;
    bool spoken_ = false;
};

// Each number's text is the C library's own in its English (the C locale), word for word.
TEST(SystemReasons, EveryNumberReadsAsTheCLibrarysEnglish) {
    const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    ASSERT_NE(english, locale_t{});
    int named = 0;
    for (int error = 1; error < 200; ++error) {
        // Numbers the system leaves unused have no name and no text of their own (and the C library would
        // write one into memory of its own that lives to the thread's end).
        if (::strerrorname_np(error) == nullptr) {
            EXPECT_EQ(systemReason(error), "System error " + std::to_string(error));
            continue;
        }
        ++named;
        EXPECT_EQ(systemReason(error), ::strerror_l(error, english)) << ::strerrorname_np(error);
    }
    ::freelocale(english);
    EXPECT_GT(named, 100);
}

TEST(SystemReasons, TheCLibrarysGermanReadsBackAsItsNumber) {
    const GermanMessages german;
    ASSERT_TRUE(german.spoken()) << "no German C library messages (scripts/setup.sh makes de_DE.UTF-8)";
    struct Case {
        const char* name;
        std::string text;
        int error;
    };
    const Case cases[] = {
        {"a full file", std::strerror(EFBIG), EFBIG},
        {"a missing file, with blanks around it", std::string(" ") + std::strerror(ENOENT) + "\n", ENOENT},
        {"a loop of links", std::strerror(ELOOP), ELOOP},
        {"the English text is not the German one", "File too large", 0},
        {"a message of Qt's own", "Filename refers to a directory", 0},
        {"nothing", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(systemErrorOf(c.text), c.error);
    }
    // The table itself does not follow the language.
    EXPECT_EQ(systemReason(EFBIG), "File too large");
}

// What the program writes into its messages: a read refused by the system
// and a write that Qt reports, both in English under German messages.
TEST(SystemReasons, AFailedReadAndWriteAreReportedInEnglish) {
    const GermanMessages german;
    ASSERT_TRUE(german.spoken()) << "no German C library messages (scripts/setup.sh makes de_DE.UTF-8)";
    zeltest::TempFolder folder;
    EXPECT_EQ(platform::readTextFile(folder.file("missing.zlv")).reason, "No such file or directory");
    platform::FileResult written;
    {
        const zeltest::FileSizeLimit full(0);
        written = platform::writeTextFile(folder.file("Growth.zlv"), "1,#1996-03-15#,12.5\r\n");
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(written.reason, "File too large");
}

}  // namespace
