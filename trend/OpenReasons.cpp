/*
 * Builds the texts that explain why a file did not open. unreadable and notAPriceHistoryReason
 * each give a reason in whole sentences, and loadError sets a reason under the general message.
 * The reason for a price history is found by parsing the text again with priceTableOf and telling
 * which step found nothing.
 */
#include "trend/OpenReasons.h"

#include <vector>

#include "trend/PriceTable.h"
#include "trend/TrendFile.h"
#include "values/detail/TextScan.h"
#include "trend/Messages.h"

namespace zel {

using namespace values;

namespace {

// The first lines of a text that are not blank, as a message shows them.
std::vector<std::string> firstLines(std::string_view text, std::size_t most) {
    std::vector<std::string> lines;
    // Stops at the number of lines wanted, so a long file is not read to its end unless its lines
    // are blank.
    for (std::size_t pos = 0; pos < text.size() && lines.size() < most;) {
        const std::string_view line = pricetable::nextLine(text, pos);
        if (!detail::trimBlanks(line).empty()) lines.push_back(lineAsShown(line));
    }
    return lines;
}

std::string quoted(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Three lines come out as "a", "b" and "c": a comma before the second, " and " before the
        // last.
        if (i > 0) out += i + 1 == lines.size() ? " and " : ", ";
        out += "\"" + lines[i] + "\"";
    }
    return out;
}

}  // namespace

std::string loadError(const std::string& reason) {
    return std::string(kLoadErrorMessage) + "\n\n" + reason;
}

std::string unreadable(const std::string& path, const std::string& reason) {
    return fileNamePart(path) + " could not be read: " +
           (reason.empty() ? std::string("there is not memory enough to hold it") : reason) + ".";
}

std::string notAPriceHistoryReason(std::string_view text, const std::string& name) {
    const std::vector<std::string> lines = firstLines(text, 3);
    if (lines.empty()) return name + " is empty.";
    const PriceTable table = priceTableOf(text);
    // lines holds at least one line from here on, so quoted has something to show.
    if (!table.found || table.dateColumn < 0 || table.priceColumn < 0)
        return "No column of dates was found in " + name + ": its first line" +
               (lines.size() == 1 ? " is " : "s are ") + quoted(lines) + ".";
    // A column without a title is named by its number counted from 1: index 2 gives "Column 3".
    const auto title = [&](int column) {
        return static_cast<std::size_t>(column) < table.titles.size() ? table.titles[static_cast<std::size_t>(column)]
                                                                       : "Column " + std::to_string(column + 1);
    };
    // Said without looking at the rows again, so it is true only of a text that gave no record.
    return "No row of " + name + " has a date that reads in its column \"" + title(table.dateColumn) +
           "\" and a price above 0 in its column \"" + title(table.priceColumn) + "\".";
}

}  // namespace zel
