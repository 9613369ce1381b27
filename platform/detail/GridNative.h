// Inside the platform layer only: the grid's parts behind the Grid control.
// The texts live in a flat table of the model, so that filling and clearing
// cost a string copy per cell; grid row 0 is the title row, drawn by a header
// of our own that wraps each title inside the header's height.
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>
#include <vector>

#include "platform/detail/ControlNative.h"
#include "platform/detail/Toolkit.h"
#include "values/RuntimeError.h"

namespace platform::detail {

// The width of a new column; the forms widen it by fixed amounts, and the
// widest table (eight columns of the comparison mode) still fits its grid.
inline constexpr int kInitialColumnWidth = 510;

class GridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return QVariant();
        const QString& text = cells_[cellIndex(index.row(), index.column())];
        // A cell of blanks shows nothing, and a screen reader hears nothing in it.
        if (role == Qt::DisplayRole) return blank(text) ? QString() : text;
        // What a screen reader hears: the text without the blanks that line it up; the first cell of an empty
        // table says so, as the focus lands there.
        if (role == Qt::AccessibleTextRole) {
            if (index.row() == 0 && index.column() == 0 && bodyEmpty()) return QStringLiteral("The table is empty");
            return text.simplified();
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(horizontal(bodyAlign_[index.column()]) | Qt::AlignVCenter));
        return QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && section >= 0 && section < cols_) {
            if (role == Qt::DisplayRole) return titles_[section];
            if (role == Qt::AccessibleTextRole) return titles_[section].simplified();
        }
        return QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // Rows and columns of the body; texts that stay keep their places.
    void setShape(int rows, int cols) {
        rows = std::max(0, rows);
        cols = std::max(0, cols);
        if (cols != cols_) {
            std::vector<QString> cells(static_cast<std::size_t>(rows_) * cols);
            for (int r = 0; r < rows_; ++r)
                for (int c = 0; c < std::min(cols, cols_); ++c)
                    cells[static_cast<std::size_t>(r) * cols + c] = cells_[cellIndex(r, c)];
            if (cols > cols_) {
                beginInsertColumns(QModelIndex(), cols_, cols - 1);
                cells_.swap(cells);
                titles_.resize(cols);
                bodyAlign_.resize(cols, Align::Left);
                titleAlign_.resize(cols, Align::Left);
                cols_ = cols;
                endInsertColumns();
            } else {
                beginRemoveColumns(QModelIndex(), cols, cols_ - 1);
                cells_.swap(cells);
                titles_.resize(cols);
                bodyAlign_.resize(cols);
                titleAlign_.resize(cols);
                cols_ = cols;
                endRemoveColumns();
            }
        }
        if (rows > rows_) {
            beginInsertRows(QModelIndex(), rows_, rows - 1);
            cells_.resize(static_cast<std::size_t>(rows) * cols_);
            rows_ = rows;
            endInsertRows();
        } else if (rows < rows_) {
            beginRemoveRows(QModelIndex(), rows, rows_ - 1);
            cells_.resize(static_cast<std::size_t>(rows) * cols_);
            rows_ = rows;
            endRemoveRows();
        }
    }

    // Grid coordinates: row 0 is the title row.
    const QString& text(int gridRow, int col) const {
        return gridRow == 0 ? titles_[col] : cells_[cellIndex(gridRow - 1, col)];
    }

    // Fills a block of grid cells (inclusive) with one text.
    void fill(int row1, int col1, int row2, int col2, const QString& value) {
        bool titles = false;
        for (int r = row1; r <= row2; ++r)
            for (int c = col1; c <= col2; ++c) {
                if (r == 0) {
                    titles_[c] = value;
                    titles = true;
                } else {
                    cells_[cellIndex(r - 1, c)] = value;
                }
            }
        if (titles) emit headerDataChanged(Qt::Horizontal, col1, col2);
        const int body1 = std::max(row1, 1);
        if (body1 <= row2) emit dataChanged(index(body1 - 1, col1), index(row2 - 1, col2), {Qt::DisplayRole});
    }

    void setBodyAlign(int col, Align align) {
        bodyAlign_[col] = align;
        if (rows_ > 0) emit dataChanged(index(0, col), index(rows_ - 1, col), {Qt::TextAlignmentRole});
    }
    void setTitleAlign(int col, Align align) {
        titleAlign_[col] = align;
        emit headerDataChanged(Qt::Horizontal, col, col);
    }
    Align titleAlign(int col) const { return titleAlign_[col]; }

private:
    std::size_t cellIndex(int row, int col) const { return static_cast<std::size_t>(row) * cols_ + col; }
    static bool blank(const QString& text) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    }
    bool bodyEmpty() const { return std::all_of(cells_.begin(), cells_.end(), blank); }
    int rows_ = 0, cols_ = 0;
    std::vector<QString> cells_;
    std::vector<QString> titles_;
    std::vector<Align> bodyAlign_, titleAlign_;
};

// The title row: each title wraps at its blanks inside the header's height.
class TitleHeader : public QHeaderView {
public:
    TitleHeader(GridModel* model, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), model_(model) {}

    void setTitleHeight(int pixels) {
        height_ = std::max(0, pixels);
        setMinimumHeight(height_);
        setMaximumHeight(height_);
        updateGeometry();
    }
    int titleHeight() const { return height_; }

    QSize sizeHint() const override {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(height_);
        return size;
    }

    // A title breaks onto its second line where a run of two or more blanks
    // stands between its words; other titles wrap at their blanks as they must
    // and keep the blanks in front of them, which move them along the column.
    static QString titleLines(const QString& title) {
        const QString text = title.trimmed();
        const int run = text.indexOf(QStringLiteral("  "));
        if (run < 0) {
            qsizetype end = title.size();
            while (end > 0 && title.at(end - 1).isSpace()) --end;
            return title.left(end);
        }
        return text.left(run).trimmed() + QLatin1Char('\n') + text.mid(run).trimmed();
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid()) return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        option.state |= QStyle::State_Raised;
        if (isEnabled()) option.state |= QStyle::State_Enabled;
        option.text.clear();
        painter->save();
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        const QRect textRect = rect.adjusted(2, 1, -2, -1);
        painter->setClipRect(rect);
        painter->setFont(font());
        painter->setPen(palette().color(QPalette::ButtonText));
        const Qt::Alignment align = horizontal(model_->titleAlign(logicalIndex)) | Qt::AlignVCenter;
        painter->drawText(textRect, static_cast<int>(align | Qt::TextWordWrap),
                          titleLines(model_->text(0, logicalIndex)));
        painter->restore();
    }

private:
    GridModel* model_;
    int height_ = 16;
};

class GridNative : public ControlNative {
public:
    GridNative(FormNative* form, QWidget* parent);

    void applyFont() override;

    void checkCol(int col) const {
        if (col < 0 || col >= model->columnCount()) values::raise(values::ErrorKind::InvalidColumnValue);
    }
    void checkRow(int row) const {
        if (row < 0 || row >= rows) values::raise(values::ErrorKind::InvalidRowValue);
    }

    QTableView* view = nullptr;
    GridModel* model = nullptr;
    TitleHeader* header = nullptr;
    int rows = 2;  // the title row and the body's rows
    int titleTwips = 0;
    std::vector<int> colTwips;

protected:
    // Typed characters do not search the cells: a grid takes no text.
    bool passTextKeys() const override { return false; }

    bool copyToClipboard() override;

private:
    QString copiedText() const;
    static QString cellText(const QString& text, bool title);
};

}  // namespace platform::detail
