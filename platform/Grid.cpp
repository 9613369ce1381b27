// The grid over a QTableView: grid row 0 is the title row, drawn by a header
// of our own that wraps each title inside the header's height; grid rows 1 ..
// n-1 are the view's rows 0 .. n-2. The texts live in a flat table of the
// model, so that filling and clearing cost a string copy per cell.
#include "platform/Grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <algorithm>
#include <limits>
#include <vector>

#include "platform/detail/ControlNative.h"
#include "shell/values/RuntimeError.h"

namespace platform {

namespace detail {

namespace {

// The width of a new column; the forms widen it by fixed amounts, and the
// widest table (eight columns of the comparison mode) still fits its grid.
constexpr int kInitialColumnWidth = 510;

class GridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return QVariant();
        if (role == Qt::DisplayRole) return cells_[cellIndex(index.row(), index.column())];
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(horizontal(bodyAlign_[index.column()]) | Qt::AlignVCenter));
        return QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < cols_)
            return titles_[section];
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

// The cells: a text too long for its cell is never shown as if it were
// whole. It loses characters behind an ellipsis, on its left when the cell
// keeps to the right (a figure keeps its last digits and shows that its first
// ones are missing: "…401,488,553.59"), on its right otherwise; the whole
// text is the cell's tooltip.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text the cell shows inside its rectangle.
    QString shown(const QAbstractItemView* view, const QModelIndex& index) const {
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.widget = view;
        option.rect = view->visualRect(index);
        option.font = view->font();
        option.fontMetrics = QFontMetrics(option.font);
        option.textElideMode = Qt::ElideNone;
        initStyleOption(&option, index);
        return option.text;
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString whole = index.data(Qt::DisplayRole).toString();
        if (shown(view, index) == whole) {
            QToolTip::hideText();
            event->ignore();
            return false;
        }
        showWholeText(event->globalPos(), whole, view->viewport(), view->visualRect(index));
        return true;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!option->features.testFlag(QStyleOptionViewItem::HasDisplay)) return;
        const QWidget* widget = option->widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // Where the style draws the text: the text rectangle less its margins.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int width = style->subElementRect(QStyle::SE_ItemViewItemText, option, widget).width() - 2 * margin;
        const Qt::TextElideMode mode =
            option->displayAlignment.testFlag(Qt::AlignRight) ? Qt::ElideLeft : Qt::ElideRight;
        option->text = option->fontMetrics.elidedText(option->text, mode, std::max(0, width));
        option->textElideMode = Qt::ElideNone;
    }
};

class GridNative : public ControlNative {
public:
    GridNative(FormNative* form, QWidget* parent) : ControlNative(Kind::Grid, form) {
        view = new QTableView(parent);
        model = new GridModel(view);
        header = new TitleHeader(model, view);
        view->setHorizontalHeader(header);
        view->setModel(model);
        view->setItemDelegate(new CellDelegate(view));
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(pixels(kInitialColumnWidth));
        header->setStretchLastSection(false);
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setMinimumSectionSize(0);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::ContiguousSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        view->setTabKeyNavigation(false);
        view->setCornerButtonEnabled(false);
        view->setWordWrap(false);
        view->setTextElideMode(Qt::ElideNone);
        view->setFocusPolicy(Qt::StrongFocus);
        view->setAutoScroll(false);
        widget = view;
        watch(view);
        titleTwips = 240;
        header->setTitleHeight(pixels(titleTwips));
        // Two rows and two columns, until the form says otherwise.
        model->setShape(rows - 1, 2);
        colTwips.assign(2, kInitialColumnWidth);
        for (int c = 0; c < 2; ++c) header->resizeSection(c, pixels(kInitialColumnWidth));
    }

    void applyFont() override {
        ControlNative::applyFont();
        // Body rows as high as a line of the font and a little more.
        const int rowPixels = QFontMetrics(view->font()).height() + 3;
        view->verticalHeader()->setDefaultSectionSize(rowPixels);
    }

    void checkCol(int col) const {
        if (col < 0 || col >= model->columnCount()) platform::raise(platform::ErrorKind::InvalidColumnValue);
    }
    void checkRow(int row) const {
        if (row < 0 || row >= rows) platform::raise(platform::ErrorKind::InvalidRowValue);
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

    bool copyToClipboard() override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return false;
        clipboard->setText(copiedText());
        return true;
    }

private:
    // The selected block, or the whole table when one cell or none is
    // selected, as tab-separated lines headed by the titles of its columns.
    // The body ends at its last row that shows a text, so the blank rows
    // kept for new records do not come along.
    QString copiedText() const {
        const int cols = model->columnCount();
        int row1 = 1, row2 = rows - 1, col1 = 0, col2 = cols - 1;
        const QModelIndexList selected = view->selectionModel()->selectedIndexes();
        if (selected.size() > 1) {
            row1 = col1 = std::numeric_limits<int>::max();
            row2 = col2 = -1;
            for (const QModelIndex& index : selected) {
                row1 = std::min(row1, index.row() + 1);
                row2 = std::max(row2, index.row() + 1);
                col1 = std::min(col1, index.column());
                col2 = std::max(col2, index.column());
            }
        }
        const auto blankRow = [&](int row) {
            for (int c = col1; c <= col2; ++c)
                if (!model->text(row, c).trimmed().isEmpty()) return false;
            return true;
        };
        while (row2 >= row1 && blankRow(row2)) --row2;
        QString out;
        const auto line = [&](int row) {
            for (int c = col1; c <= col2; ++c) {
                if (c > col1) out += QLatin1Char('\t');
                out += cellText(model->text(row, c), row == 0);
            }
            out += QLatin1Char('\n');
        };
        if (cols > 0) {
            line(0);
            for (int r = row1; r <= row2; ++r) line(r);
        }
        return out;
    }

    // A cell as it reads on the screen: the blanks that place it in its
    // column go, and a title that breaks onto two lines is one line here.
    static QString cellText(const QString& text, bool title) {
        return (title ? TitleHeader::titleLines(text) : text).simplified();
    }
};

}  // namespace

ControlNative* createGridNative(FormNative* form, QWidget* parent) {
    return new GridNative(form, parent);
}

QString shownGridText(const ControlNative* grid, int gridRow, int col) {
    const auto* g = static_cast<const GridNative*>(grid);
    g->checkRow(gridRow);
    g->checkCol(col);
    if (gridRow == 0) return g->model->text(0, col);
    const auto* delegate = static_cast<const CellDelegate*>(g->view->itemDelegate());
    return delegate->shown(g->view, g->model->index(gridRow - 1, col));
}

}  // namespace detail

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
