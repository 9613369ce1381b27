// Text files: the decoding of what other programs wrote, reading a whole file,
// and the safe write that never leaves a damaged file behind.
#include "platform/TextFiles.h"
#include "platform/TextStream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/Fixture.h"
#include "support/Permissions.h"

using platform::decodeText;
using platform::kMaxTextFileBytes;
using platform::readTextFile;
using platform::writeTextFile;
using zeltest::AsOrdinaryUser;
using zeltest::FileSizeLimit;
using zeltest::namesIn;
using zeltest::TempFolder;

namespace {

// ---------------------------------------------------------------- decoding

// Bytes as other programs write them, and the text they are read as.
struct Decoding {
    // Goes into the failure message, so that a failing row can be told from its neighbours.
    const char* what;
    // A std::string and not a C string, because the UTF-16 rows hold zero bytes; those rows also
    // pass their length, or the text would end at the first zero.
    std::string bytes;
    std::string text;
};
// The expected texts are UTF-8 spelled out as bytes. Without a UTF-16 mark, bytes that are not
// valid UTF-8 are read one character a byte: the overlong C0 80 becomes U+00C0 (C3 80) and then
// the euro (E2 82 AC). Where a literal is split before a letter such as "A", the split keeps that
// letter from being read as one more hex digit.
const Decoding kDecodings[] = {
    {"plain ASCII", "\"$\",0,\"Bo\"\r\n", "\"$\",0,\"Bo\"\r\n"},
    {"empty", "", ""},
    {"UTF-8 pound and euro", "\xC2\xA3 \xE2\x82\xAC", "\xC2\xA3 \xE2\x82\xAC"},
    {"UTF-8 beyond the basic plane", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    {"byte-order mark skipped", "\xEF\xBB\xBF\"\xE2\x82\xAC\"", "\"\xE2\x82\xAC\""},
    {"byte-order mark alone", "\xEF\xBB\xBF", ""},
    {"byte-order mark before Windows-1252", "\xEF\xBB\xBF\xA3", "\xC2\xA3"},
    {"the single byte A3 is the pound", "\"\xA3\",6,\"Ren\xE9\"", "\"\xC2\xA3\",6,\"Ren\xC3\xA9\""},
    {"80 is the euro", "\x80", "\xE2\x82\xAC"},
    {"the printable 80-9F", "\x82\x84\x85\x8A\x91\x92\x93\x94\x96\x97\x99\x9F",
     "\xE2\x80\x9A\xE2\x80\x9E\xE2\x80\xA6\xC5\xA0\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x93"
     "\xE2\x80\x94\xE2\x84\xA2\xC5\xB8"},
    {"the undefined 81 8D 8F 90 9D keep their number", "\x81\x8D\x8F\x90\x9D",
     "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
    {"A0 and FF", "\xA0\xFF", "\xC2\xA0\xC3\xBF"},
    {"one stray byte makes the whole file Windows-1252", "\xC2\xA3\xA3", "\xC3\x82\xC2\xA3\xC2\xA3"},
    {"overlong form", "\xC0\x80", "\xC3\x80\xE2\x82\xAC"},
    {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
    {"cut short at the end", "a\xE2\x82", "a\xC3\xA2\xE2\x80\x9A"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
    {"UTF-16 little-endian: A, e acute, euro", std::string("\xFF\xFE" "A\0\xE9\0\xAC\x20", 8),
     "A\xC3\xA9\xE2\x82\xAC"},
    {"UTF-16 big-endian", std::string("\xFE\xFF\0A\0\xE9", 6), "A\xC3\xA9"},
    {"UTF-16 surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
    {"UTF-16 lone surrogate and an odd last byte", std::string("\xFF\xFE\x3D\xD8" "A\0" "B", 7),
     "\xEF\xBF\xBD" "A"},
};

TEST(DecodeText, Utf16AfterItsMarkUtf8WhenValidOtherwiseWindows1252) {
    for (const Decoding& c : kDecodings) {
        EXPECT_EQ(decodeText(c.bytes), c.text) << c.what;
        // The row's own bytes are const and must stay as they are; this temporary copy may be used
        // up by the decoder, and the text must come out the same.
        EXPECT_EQ(decodeText(std::string(c.bytes)), c.text) << c.what << ", the bytes given up";
    }
}

TEST(DecodeText, EveryByteIsOneCharacter) {
    // A file of all 256 bytes is no UTF-8, so each byte becomes one character
    // of its own: 128 of one byte in UTF-8, 111 of two (A0-FF, and the
    // letters and undefined bytes of 80-9F) and 17 of three (the euro, the
    // quotation marks, dashes and the like).
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string text = decodeText(all);
    std::size_t characters = 0;
    // The continuation bytes of UTF-8 have the form 10xxxxxx. Passing over them counts a character
    // once whatever its length, so the three bytes of the euro add one.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    EXPECT_EQ(characters, 256u);
    // 128 + 222 + 51 = 401 bytes. The size is checked besides the count because a character
    // decoded to a wrong one of another length would still leave the count at 256.
    EXPECT_EQ(text.size(), 128u + 2 * 111u + 3 * 17u);
    EXPECT_EQ(decodeText(text), text);  // valid UTF-8 now, so it stays
}

// ---------------------------------------------------------------- reading

TEST(ReadTextFile, ReadsTheWholeFileDecoded) {
    TempFolder folder;
    // E9 before a quotation mark and 80 before a blank are not valid UTF-8, so this file takes the
    // Windows-1252 way.
    folder.write("old.zlv", "\"Caf\xE9\",1\r\n\x80 5\r\n");
    platform::TextFileRead read = readTextFile(folder.file("old.zlv"));
    ASSERT_TRUE(read) << read.reason;
    EXPECT_EQ(read.text, "\"Caf\xC3\xA9\",1\r\n\xE2\x82\xAC 5\r\n");
    // An empty file is a success with an empty text. A failed read gives an empty text too, so
    // callers must ask the result itself and not look at the text.
    folder.write("empty.zlv", "");
    read = readTextFile(folder.file("empty.zlv"));
    EXPECT_TRUE(read);
    EXPECT_EQ(read.text, "");
}

TEST(ReadTextFile, WhatCannotBeReadGivesTheReason) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "a folder");
    folder.write("locked.zlp", "\"$\",0,\"\"\r\n");
    std::filesystem::permissions(folder.file("locked.zlp"), std::filesystem::perms::none);
    // Root would read the locked file in spite of its permissions. Declared after the folder, this
    // object ends before it, so the powers are back when the folder is destroyed.
    AsOrdinaryUser ordinary;
    for (const char* name : {"missing.zlp", "a folder", "locked.zlp"}) {
        platform::TextFileRead read = readTextFile(folder.file(name));
        EXPECT_FALSE(read) << name;
        EXPECT_FALSE(read.reason.empty()) << name;
        EXPECT_EQ(read.text, "") << name;
    }
}

TEST(ReadTextFile, OnlyARegularFileOfASensibleSizeIsRead) {
    // Each would hang the program, take its memory or end in an allocation
    // failure if it were read as a file.
    struct Case {
        const char* what;
        // A plain function pointer, which the lambdas convert to because they capture nothing. It
        // returns void, as an ASSERT inside needs; such an ASSERT leaves only the lambda, and the
        // test goes on.
        void (*prepare)(const std::string& path);
        // Only the beginning of the reason, as the full one may go on after it, for instance with
        // the size allowed.
        const char* reason;
    };
    const Case cases[] = {
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "Not a regular file: a named pipe"},
        {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "Not a regular file: a device"},
        {"a sparse file of 2 GB",
         [](const std::string& p) {
             // The unnamed stream is closed at the end of this statement, so the line is in the
             // file before its size is changed.
             std::ofstream(p) << "1,0,\"T\",10\r\n";
             // 2 GB is 2147483648 bytes, one more than a 32-bit int holds, hence the LL. The added
             // length is a hole that takes next to no disk space.
             std::filesystem::resize_file(p, 2LL << 30);
         },
         "File too large: 2147483648 bytes"},
        {"one byte past the limit",
         [](const std::string& p) {
             std::ofstream(p) << "1,0,\"T\",10\r\n";
             // The reason expected below spells the size out as 1048577, so it ties the limit to
             // 1048576 bytes; a change of the constant needs a change of that text.
             std::filesystem::resize_file(p, kMaxTextFileBytes + 1);
         },
         "File too large: 1048577 bytes"},
        {"a link to nothing", [](const std::string& p) { std::filesystem::create_symlink("gone.zlv", p); },
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, because they all make their file under the same name.
        TempFolder folder;
        const std::string path = folder.file("x.zlv");
        c.prepare(path);
        // Nothing writes to the named pipe, so a reader that opened it in the ordinary way would
        // wait here without end instead of failing the test.
        const platform::TextFileRead read = readTextFile(path);
        EXPECT_FALSE(read) << c.what;
        EXPECT_EQ(read.reason.substr(0, std::string(c.reason).size()), c.reason) << c.what << ": " << read.reason;
        EXPECT_EQ(read.text, "") << c.what;
    }
}

TEST(ReadTextFile, ALinkIsFollowedAndAFileAtTheLimitIsRead) {
    TempFolder folder;
    folder.write("Sample.zlv", "1,0,\"T\",10\r\n1,#1996-03-15#,12\r\n");
    std::filesystem::create_symlink(folder.file("Sample.zlv"), folder.file("link.zlv"));
    platform::TextFileRead read = readTextFile(folder.file("link.zlv"));
    ASSERT_TRUE(read) << read.reason;
    EXPECT_EQ(read.text, "1,0,\"T\",10\r\n1,#1996-03-15#,12\r\n");

    // Exactly the limit is still read. With the case of one byte more, which is refused, this
    // fixes both sides of the boundary.
    folder.write("full.zlv", std::string(static_cast<std::size_t>(kMaxTextFileBytes), '1'));
    read = readTextFile(folder.file("full.zlv"));
    ASSERT_TRUE(read) << read.reason;
    EXPECT_EQ(read.text.size(), static_cast<std::size_t>(kMaxTextFileBytes));
}

// ---------------------------------------------------------------- reading piece by piece

// The whole text a stream gives, piece after piece; "failed: ..." when it ended on a failure.
std::string streamed(platform::TextFileStream& stream) {
    std::string text;
    // Each call adds its piece to the end of the same text, so the loop needs no body. It stops at
    // the end of the file and on a failure alike, which is why the failure is asked for
    // afterwards.
    while (stream.read(text)) {
    }
    return stream.failure().empty() ? text : "failed: " + stream.failure();
}

// Long texts whose characters the pieces cut: the stream must give what the whole file decodes to.
std::vector<Decoding> longDecodings() {
    const std::size_t piece = platform::TextFileStream::kPieceBytes;
    std::string utf8(piece - 1, 'x');
    // After piece - 1 letters, the first byte of the euro (E2) is the last byte of the first
    // piece, and its other two (82 AC) open the second.
    utf8 += "\xE2\x82\xAC\xF0\x9F\x98\x80 and on";
    // Valid UTF-8 for three pieces, then one stray byte: all of it is Windows-1252.
    std::string late = std::string(3 * piece, 'y') + "\xC3\xA9" + "\xA3";
    // UTF-16 whose surrogate pair the end of the first piece cuts in two.
    std::string utf16(std::string("\xFF\xFE", 2) + std::string(piece - 4, '\0'));
    // Puts the letter into the low byte of each unit after the mark and leaves the high byte zero.
    // The text is now piece - 2 bytes long, so the high surrogate 3D D8 added next fills the first
    // piece and the low one, 00 DE, starts the second.
    for (std::size_t i = 2; i < utf16.size(); i += 2) utf16[i] = 'u';
    utf16 += std::string{'\x3D', '\xD8', '\x00', '\xDE', 'A', '\0', 'B'};
    std::string big(std::string("\xFE\xFF", 2));
    // Even steps add a "z", odd ones a euro, high byte first. That makes 2 * (piece + 7) bytes
    // after the mark, enough to run into a third piece.
    for (std::size_t i = 0; i < piece + 7; ++i) big += i % 2 ? std::string("\x20\xAC", 2) : std::string("\0z", 2);
    std::vector<Decoding> cases = {
        {"UTF-8 with characters across the end of a piece", utf8, {}},
        {"Windows-1252 told only by the last byte", late, {}},
        {"UTF-16 with a surrogate pair across the end of a piece", utf16, {}},
        {"big-endian UTF-16 over several pieces", big, {}},
    };
    // The whole-file decoder gives the expected texts, so these cases check only that the stream
    // agrees with it; its own results are checked against the table of short texts.
    for (Decoding& c : cases) c.text = decodeText(c.bytes);
    return cases;
}

TEST(TextFileStream, PieceByPieceGivesWhatTheWholeFileIsReadAs) {
    // The short texts in pieces of a few bytes, the long ones in the pieces the program reads (and an odd size).
    const std::size_t piece = platform::TextFileStream::kPieceBytes;
    std::vector<std::pair<Decoding, std::vector<std::size_t>>> cases;
    // Small pieces cut characters at many places. They also show that the encoding must be settled
    // for the whole file first: of C2 A3 A3, a piece of two bytes looks like a UTF-8 pound, yet
    // the third byte makes all of it Windows-1252.
    for (const Decoding& c : kDecodings) cases.push_back({c, {1, 2, 3, 5, piece}});
    // One byte less moves the cut: in the little-endian text it then falls between the two bytes
    // of the high surrogate.
    for (const Decoding& c : longDecodings()) cases.push_back({c, {piece, piece - 1}});
    TempFolder folder;
    for (const auto& [c, pieces] : cases) {
        folder.write("text.csv", c.bytes);
        for (std::size_t size : pieces) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(size) + " bytes");
            platform::TextFileStream stream(size);
            const platform::TextFileRead opened = stream.open(folder.file("text.csv"), 1 << 24);
            ASSERT_TRUE(opened) << opened.reason;
            EXPECT_EQ(streamed(stream), c.text);
            // Going back to the start must also bring back the decoder's state, or a character
            // half read at the end would spoil the second pass.
            stream.rewind();
            EXPECT_EQ(streamed(stream), c.text) << "read again";
        }
    }
}

TEST(TextFileStream, WhatCannotBeReadGivesTheReasonsOfAWholeRead) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "a folder");
    ASSERT_EQ(mkfifo(folder.file("pipe.csv").c_str(), 0600), 0);
    // One byte more than the limit of 999 that both readers are given below.
    folder.write("long.csv", std::string(1000, '1'));
    for (const char* name : {"missing.csv", "a folder", "pipe.csv", "long.csv"}) {
        SCOPED_TRACE(name);
        platform::TextFileStream stream;
        const platform::TextFileRead opened = stream.open(folder.file(name), 999);
        const platform::TextFileRead whole = readTextFile(folder.file(name), 999);
        EXPECT_FALSE(opened);
        EXPECT_EQ(opened.reason, whole.reason);
        EXPECT_EQ(opened.tooLarge, whole.tooLarge);
        std::string text;
        // After a refused open, reading must simply end, as at the end of a file.
        EXPECT_FALSE(stream.read(text));
    }

    // A file that grows past the limit after it was opened is read no further.
    folder.write("growing.csv", std::string(900, '1'));
    platform::TextFileStream stream(100);
    ASSERT_TRUE(stream.open(folder.file("growing.csv"), 999));
    // Added while the stream holds the file open, and written out when this unnamed stream closes
    // at the end of the statement. The file now has 1100 bytes.
    std::ofstream(folder.file("growing.csv"), std::ios::app) << std::string(200, '2');
    // Nine pieces of 100 bytes stay within 999 and the tenth brings the count to 1000. The reason
    // names that count and not the 1100 bytes of the file, since reading stops there.
    EXPECT_EQ(streamed(stream), "failed: File too large: 1000 bytes, more than the 999 bytes it may have");
}

// ---------------------------------------------------------------- writing

TEST(WriteTextFile, WritesANewFileAndReplacesAnOldOne) {
    TempFolder folder;
    const std::string path = folder.file("Personal.zlp");
    ASSERT_TRUE(writeTextFile(path, "\"\xC2\xA3\",6,\"Ann\"\r\n"));
    EXPECT_EQ(folder.read("Personal.zlp"), "\"\xC2\xA3\",6,\"Ann\"\r\n");
    platform::FileResult again = writeTextFile(path, "\"$\",0,\"\"\r\n");
    EXPECT_TRUE(again) << again.reason;
    EXPECT_TRUE(again.reason.empty());
    EXPECT_EQ(folder.read("Personal.zlp"), "\"$\",0,\"\"\r\n");
    // The file is alone in its folder, so neither write left a temporary file beside it.
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"Personal.zlp"});
}

TEST(WriteTextFile, AFailureLeavesTheOldFileAsItWasAndGivesTheReason) {
    // The cases below repeat this text because their lambdas capture nothing and cannot use the
    // variable; the two must be kept alike.
    const std::string old = "\"\xC2\xA3\",6,\"Ann Lee\"\r\n";
    struct Case {
        const char* what;
        void (*prepare)(const TempFolder&);
        const char* target;
    };
    const Case cases[] = {
        {"read-only folder",
         [](const TempFolder& f) {
             f.write("Personal.zlp", "\"\xC2\xA3\",6,\"Ann Lee\"\r\n");
             // Comes after the file is written, since nothing can be created here by an ordinary
             // user afterwards. Reading and searching stay allowed, so the test can still list the
             // folder and read the old file.
             chmod(f.path().c_str(), 0555);
         },
         "Personal.zlp"},
        {"target is a folder",
         [](const TempFolder& f) {
             std::filesystem::create_directories(f.path() / "Personal.zlp");
             // A file inside makes the folder one that is not empty, and shows afterwards that its
             // contents were left alone.
             f.write("Personal.zlp/inside", "\"\xC2\xA3\",6,\"Ann Lee\"\r\n");
         },
         "Personal.zlp"},
        {"no such folder", [](const TempFolder&) {}, "gone/Personal.zlp"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        c.prepare(folder);
        // Taken after the preparation, so that a name added later can only come from the write.
        const std::set<std::string> before = namesIn(folder.path());
        platform::FileResult result;
        {
            // The powers are given up for the write alone; the preparation and the checks run with
            // those the process had.
            AsOrdinaryUser ordinary;
            result = writeTextFile(folder.file(c.target), "\"$\",0,\"\"\r\n");
        }
        EXPECT_FALSE(result) << c.what;
        EXPECT_FALSE(result.reason.empty()) << c.what;
        EXPECT_EQ(namesIn(folder.path()), before) << c.what << ": no temporary file is left behind";
        // With "no such folder" neither branch applies, and the comparison of names above is the
        // whole check.
        if (std::filesystem::is_regular_file(folder.file("Personal.zlp"))) {
            EXPECT_EQ(folder.read("Personal.zlp"), old) << c.what;
        } else if (std::filesystem::is_directory(folder.file("Personal.zlp"))) {
            EXPECT_EQ(folder.read("Personal.zlp/inside"), old) << c.what;
        }
    }
}

TEST(WriteTextFile, AWriteCutShortByAFullDiskLeavesTheOldFileWhole) {
    // Qt keeps up to 16 KB in its buffer and writes it only at the end, so a
    // short text fails at the last step and a long one on the way.
    struct Case {
        const char* what;
        rlim_t room;  // bytes the disk still takes
        std::size_t length;
    };
    // The second case gets 10 of its 40 bytes out before it fails; the third wants 102400 bytes
    // where 65536 fit.
    const Case cases[] = {
        {"a short text, no room at all", 0, 40},
        {"a short text, room for a part", 10, 40},
        {"a long text, room for a part", 64 * 1024, 100 * 1024},
    };
    std::string old;
    // Five rows of 21 bytes, 105 in all, written before the limit holds. They differ from the run
    // of sevens, so a partly replaced file would show.
    for (int i = 0; i < 5; ++i) old += std::to_string(i) + ",#1996-03-15#,12.5\r\n";
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write("Growth.zlv", old);
        platform::FileResult result;
        {
            // A limit on the size of a file stands for the full disk, hence the reason "File too
            // large" below. It ends with this block, before the files are checked.
            FileSizeLimit full(c.room);
            result = writeTextFile(folder.file("Growth.zlv"), std::string(c.length, '7'));
        }
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(result.reason, "File too large") << c.what;
        EXPECT_EQ(folder.read("Growth.zlv"), old) << c.what;
        // The part already written must be gone as well, not only kept out of the old file.
        EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"Growth.zlv"}) << c.what;
    }
}

}  // namespace
