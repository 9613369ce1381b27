// The grid's operations: its shape, its texts, the sizes and alignments of
// its rows and columns, and its selection.
#include "platform/Grid.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "platform/detail/GridNative.h"

namespace platform {

namespace {
detail::GridNative* gridOf(const Grid* grid) {
    return static_cast<detail::GridNative*>(grid->native());
}
}  // namespace

void Grid::setCols(int cols) {
    detail::GridNative* g = gridOf(this);
    cols = std::max(0, cols);
    const int before = g->model->columnCount();
    g->model->setShape(g->rows - 1, cols);
    g->colTwips.resize(cols, detail::kInitialColumnWidth);
    for (int c = before; c < cols; ++c) g->header->resizeSection(c, detail::pixels(g->colTwips[c]));
    if (col_ >= cols) col_ = std::max(0, cols - 1);
}

int Grid::cols() const {
    return gridOf(this)->model->columnCount();
}

void Grid::setRows(int rows) {
    detail::GridNative* g = gridOf(this);
    g->rows = std::max(1, rows);
    g->model->setShape(g->rows - 1, g->model->columnCount());
    if (row_ >= g->rows) row_ = g->rows - 1;
}

int Grid::rows() const {
    return gridOf(this)->rows;
}

void Grid::setRow(int row) {
    gridOf(this)->checkRow(row);
    row_ = row;
}

int Grid::row() const {
    return row_;
}

void Grid::setCol(int col) {
    gridOf(this)->checkCol(col);
    col_ = col;
}

int Grid::col() const {
    return col_;
}

void Grid::setText(const std::string& text) {
    detail::GridNative* g = gridOf(this);
    const int cols = g->model->columnCount();
    if (cols == 0) return;
    const QString value = QString::fromStdString(text);
    if (fill_ != 0) {
        const int lastRow = g->rows - 1, lastCol = cols - 1;
        const int row1 = std::clamp(std::min(selStartRow_, selEndRow_), 0, lastRow);
        const int row2 = std::clamp(std::max(selStartRow_, selEndRow_), 0, lastRow);
        const int col1 = std::clamp(std::min(selStartCol_, selEndCol_), 0, lastCol);
        const int col2 = std::clamp(std::max(selStartCol_, selEndCol_), 0, lastCol);
        g->model->fill(row1, col1, row2, col2, value);
    } else {
        g->checkRow(row_);
        g->checkCol(col_);
        g->model->fill(row_, col_, row_, col_, value);
    }
}

std::string Grid::text() const {
    return textAt(row_, col_);
}

void Grid::setCell(int row, int col, const std::string& text) {
    setRow(row);
    setCol(col);
    setText(text);
}

std::string Grid::textAt(int row, int col) const {
    detail::GridNative* g = gridOf(this);
    g->checkRow(row);
    g->checkCol(col);
    return g->model->text(row, col).toStdString();
}

void Grid::setRowHeight(int row, int twips) {
    detail::GridNative* g = gridOf(this);
    g->checkRow(row);
    twips = std::max(0, twips);
    if (row == 0) {
        g->titleTwips = twips;
        g->header->setTitleHeight(detail::pixels(twips));
    } else {
        g->view->verticalHeader()->resizeSection(row - 1, detail::pixels(twips));
    }
}

int Grid::rowHeight(int row) const {
    detail::GridNative* g = gridOf(this);
    g->checkRow(row);
    if (row == 0) return g->titleTwips;
    return g->view->verticalHeader()->sectionSize(row - 1) * detail::kTwipsPerPixel;
}

void Grid::setColWidth(int col, int twips) {
    detail::GridNative* g = gridOf(this);
    g->checkCol(col);
    if (twips < 0) twips = detail::kInitialColumnWidth;
    g->colTwips[col] = twips;
    g->header->resizeSection(col, detail::pixels(twips));
}

int Grid::colWidth(int col) const {
    detail::GridNative* g = gridOf(this);
    g->checkCol(col);
    return g->colTwips[col];
}

void Grid::setColAlignment(int col, Align align) {
    detail::GridNative* g = gridOf(this);
    g->checkCol(col);
    g->model->setBodyAlign(col, align);
}

void Grid::setFixedAlignment(int col, Align align) {
    detail::GridNative* g = gridOf(this);
    g->checkCol(col);
    g->model->setTitleAlign(col, align);
    g->header->viewport()->update();
}

void Grid::setSelStartRow(int row) {
    selStartRow_ = row;
}
void Grid::setSelStartCol(int col) {
    selStartCol_ = col;
}
void Grid::setSelEndRow(int row) {
    selEndRow_ = row;
}
void Grid::setSelEndCol(int col) {
    selEndCol_ = col;
}
void Grid::setFillStyle(int fill) {
    fill_ = fill;
}

void Grid::showRow(int row) {
    detail::GridNative* g = gridOf(this);
    g->checkRow(row);
    if (row == 0 || g->model->columnCount() == 0) return;
    g->view->scrollTo(g->model->index(row - 1, 0), QAbstractItemView::EnsureVisible);
}

void Grid::clearBody() {
    if (rows() > 1 && cols() > 0) {
        setSelStartRow(1);
        setSelStartCol(0);
        setSelEndRow(rows() - 1);
        setSelEndCol(cols() - 1);
        setFillStyle(1);
        setText("");
        setFillStyle(0);
    }
    setSelEndRow(1);
    setSelEndCol(0);
}

}  // namespace platform
