// The grid of the tables: row 0 is the one fixed title row, there is no fixed
// column, rows and columns count from 0, cells hold text and are read-only to
// the user. Sizes are in twips.
#pragma once

#include <string>

#include "platform/Forms.h"

namespace platform {

class Grid : public Control {
public:
    void setCols(int cols);
    int cols() const;
    void setRows(int rows);  // keeps the text of the rows that stay
    int rows() const;

    void setRow(int row);  // the current cell, for the next setText
    int row() const;
    void setCol(int col);
    int col() const;
    // Fills the current cell, or every cell of the selection while the fill switch is on.
    void setText(const std::string& text);
    std::string text() const;                    // of the current cell
    std::string textAt(int row, int col) const;  // read-back for the forms and tests
    // Makes (row, col) the current cell and fills it, as setRow, setCol and setText do.
    void setCell(int row, int col, const std::string& text);

    void setRowHeight(int row, int twips);  // only row 0 is ever set
    int rowHeight(int row) const;
    void setColWidth(int col, int twips);
    int colWidth(int col) const;                   // a new column starts at the grid's initial width
    void setColAlignment(int col, Align align);    // the body of column col
    void setFixedAlignment(int col, Align align);  // the title of column col

    void setSelStartRow(int row);
    void setSelStartCol(int col);
    void setSelEndRow(int row);
    void setSelEndCol(int col);
    void setFillStyle(int fill);  // 1 = fill the selection, 0 = the current cell only

    // Scrolls the body as little as it must to bring the row (1 .. last) and
    // column 0 into sight; row 1 stands at the top then. Row 0 is always in sight.
    void showRow(int row);

    // Clears every body cell (rows 1 .. last), as the forms do before a calculation:
    // select from row 1, column 0 to the last cell, fill "", then select row 1, column 0.
    void clearBody();

private:
    using Control::Control;
    friend class Form;
    int row_ = 0, col_ = 0;
    int selStartRow_ = 0, selStartCol_ = 0, selEndRow_ = 0, selEndCol_ = 0;
    int fill_ = 0;
};

}  // namespace platform
