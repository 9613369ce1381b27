// The program's arrays, one- and two-dimensional.
#pragma once

#include <cstddef>
#include <vector>

#include "values/RuntimeError.h"

namespace values {

// A one-dimensional array with its dimensioned or erased state. Reading an
// erased array or outside its bounds raises "Subscript out of range".
template <class T>
class Array1 {
public:
    // Both bounds are inclusive: dim(1, 5) makes five cells, each a default T. Calling it again
    // discards the old contents and invalidates references handed out by operator().
    void dim(int lower, int upper) {
        // Tested before anything changes, so a refused call leaves the array as it was.
        if (upper < lower) raise(ErrorKind::SubscriptOutOfRange);
        lower_ = lower;
        cells_.assign(static_cast<std::size_t>(upper - lower + 1), T{});
        dimensioned_ = true;
    }
    void erase() {
        cells_.clear();
        // lower_ keeps its old value, which does no harm because the bounds and the cells are read
        // only after check().
        dimensioned_ = false;
    }
    bool dimensioned() const { return dimensioned_; }
    int lbound() const {
        check();
        return lower_;
    }
    int ubound() const {
        check();
        return lower_ + static_cast<int>(cells_.size()) - 1;
    }
    T& operator()(int i) { return cells_[index(i)]; }
    const T& operator()(int i) const { return cells_[index(i)]; }

private:
    void check() const {
        if (!dimensioned_) raise(ErrorKind::SubscriptOutOfRange);
    }
    std::size_t index(int i) const {
        check();
        // The range is tested in terms of the caller's index; only then is the difference from
        // lower_ non-negative and fit for the unsigned cast.
        if (i < lower_ || i > lower_ + static_cast<int>(cells_.size()) - 1) raise(ErrorKind::SubscriptOutOfRange);
        return static_cast<std::size_t>(i - lower_);
    }
    std::vector<T> cells_;
    int lower_ = 0;
    bool dimensioned_ = false;
};

// A two-dimensional array indexed (column, row).
template <class T>
class Array2 {
public:
    void dim(int colLower, int colUpper, int rowLower, int rowUpper) {
        if (colUpper < colLower || rowUpper < rowLower) raise(ErrorKind::SubscriptOutOfRange);
        colLower_ = colLower;
        rowLower_ = rowLower;
        cols_ = colUpper - colLower + 1;
        rows_ = rowUpper - rowLower + 1;
        // The factors are widened before the multiplication, so the product is not limited to the
        // range of int.
        cells_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), T{});
        dimensioned_ = true;
    }
    void erase() {
        cells_.clear();
        cols_ = rows_ = 0;
        dimensioned_ = false;
    }
    bool dimensioned() const { return dimensioned_; }
    int lbound(int dimension) const {
        check();
        // 1 asks for the columns; any other number is answered with the rows.
        return dimension == 1 ? colLower_ : rowLower_;
    }
    int ubound(int dimension) const {
        check();
        return dimension == 1 ? colLower_ + cols_ - 1 : rowLower_ + rows_ - 1;
    }
    T& operator()(int col, int row) { return cells_[index(col, row)]; }
    const T& operator()(int col, int row) const { return cells_[index(col, row)]; }

private:
    void check() const {
        if (!dimensioned_) raise(ErrorKind::SubscriptOutOfRange);
    }
    std::size_t index(int col, int row) const {
        check();
        int c = col - colLower_, r = row - rowLower_;
        // Each index is tested by itself: a column past the end would otherwise land on a cell of
        // the next row.
        if (c < 0 || c >= cols_ || r < 0 || r >= rows_) raise(ErrorKind::SubscriptOutOfRange);
        // The cells of a row lie side by side. After dim(1, 4, 1, 10), column 2 of row 3 is cell 2
        // * 4 + 1 = 9.
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c);
    }
    std::vector<T> cells_;
    int colLower_ = 0, rowLower_ = 0, cols_ = 0, rows_ = 0;
    bool dimensioned_ = false;
};

}  // namespace values
