/*
 * Lays out and fills a three-column grid from the trend records in memory, and builds the help
 * text as one string. The column widths are set first, then the grid is sized and emptied for a
 * given record count, and then the records are written from row 1 down. The filling step adds no
 * rows, so it relies on the grid having been sized for at least RecordCount records. It also
 * writes to the shared state, renumbering the records as it goes.
 */
#include "trend/RecordGrid.h"

#include <cstdint>
#include <optional>

#include "values/Helpers.h"
#include "trend/Database.h"
#include "trend/RecordColumns.h"

namespace zel {

using namespace values;

std::string recordDateText(const Cell& cell) {
    const std::optional<Date> date = cellDate(cell);
    return date ? formatDate(*date, "Short Date") : cell.toText();
}

void setUpRecordGrid(platform::Grid& grid) {
    grid.setCols(3);
    grid.setRows(2);
    grid.setRowHeight(0, 310);
    const int widen[3] = {280, 910, 880};
    // Adds to the width the column already has, so a second call on the same grid would widen
    // column 0 by another 280.
    for (int c = 0; c < 3; ++c) grid.setColWidth(c, grid.colWidth(c) + widen[c]);
}

void clearRecordGrid(platform::Grid& grid, int recordCount) {
    // One title row, the records and 23 spare rows: 10 records give 34 rows, with row 0 the
    // titles, 1 to 10 the records and 11 to 33 empty.
    grid.setRows(recordCount + 24);
    // The body is emptied through the fill switch; the selection stays spanning it.
    grid.setSelStartRow(1);
    grid.setSelStartCol(0);
    grid.setSelEndRow(grid.rows() - 1);
    grid.setSelEndCol(2);
    grid.setFillStyle(1);
    grid.setText("");
    grid.setColAlignment(1, platform::Align::Center);
    grid.setColAlignment(2, platform::Align::Right);
    // Back to writing single cells before the titles; with the switch still on, each title would
    // go through the selection as the emptying text did.
    grid.setFillStyle(0);
    const char* titles[3] = {" Record", "        Date", "   Data Value"};
    grid.setRow(0);
    for (int c = 0; c < 3; ++c) {
        grid.setCol(c);
        grid.setText(titles[c]);
    }
}

void fillRecordRows(platform::Grid& grid, SharedState& state) {
    for (int r = 1; r <= state.RecordCount; ++r) {
        // The number is stored in 16 bits, so it matches the row only up to 32767.
        state.TrendData(kWeekColumn, r) = static_cast<std::int16_t>(r);
        grid.setRow(r);
        grid.setCol(0);
        grid.setText(JustifyWhole(formatNumber(r, "####"), 6));
        grid.setCol(1);
        grid.setText(recordDateText(state.TrendData(kDateColumn, r)));
        grid.setCol(2);
        grid.setText(JustifyWhole(formatCell(state.TrendData(kValueColumn, r), "####,,###.00"), 13));
    }
}

std::string entryFormHelp(const std::string& todayText) {
    const std::string two = "\r\n\r\n", one = "\r\n";
    // Today's date is joined in mid-sentence as the sample of the format, so it must arrive
    // already formatted.
    return "  To Create a new file." + two + "All entries are made in yellow input boxes." + two +
           "Click box at top, type File Name." + two + "Entries in the Database take place in top row." + two +
           "Click on today's date, change to starting date of data. Must be in the format " + todayText +
           " <Enter> will set focus on Data Value box, type in data." + two +
           "'Add Record' will move the data to spreadsheet, top row will now show date 7 days after previous one "
           "with focus set on blank Data Value box." +
           two + "To continue adding data just type data in blank Data Value box and press <Enter> twice." + two +
           "Latest Annual Earnings." + one + "Click first box and type latest year date." + two +
           "Click on Earnings box and type earnings per share for that year." + two +
           "Move down one row and repeat for previous year's earnings." + two + "Earnings Ratio." + one +
           "To change click box and type new ratio." + two +
           "To Change any data click 'Correct Record', type in record number, record will be copied to top row, "
           "type in the correct data. Click 'Add Record'." +
           two + "To Delete all data in the file click 'Delete All'." + two +
           "To enter data other than weekly. Type the new date over the existing one and <Enter>." + two +
           "To Insert a line of data, add a record in the usual way and then click 'Sort Database' on the Zelvora "
           "Menu." +
           two + "Database is sorted by Date." + two + "            End";
}

}  // namespace zel
