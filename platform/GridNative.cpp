// The grid's widget over a QTableView: grid rows 1 .. n-1 are the view's
// rows 0 .. n-2; the cells show a text too long for them behind an ellipsis,
// and a copy takes the selected block with the titles of its columns.
#include "platform/detail/GridNative.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <algorithm>
#include <limits>

#include "platform/detail/Widgets.h"
#include "values/NumberText.h"

namespace platform::detail {

namespace {

// The cells: a text too long for its cell is never shown as if it were
// whole: it is cut behind an ellipsis (cutToWidth) and the whole text is the
// cell's tooltip.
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
        return showWholeText(event, shown(view, index), index.data(Qt::DisplayRole).toString(), view->viewport(),
                             view->visualRect(index));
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
        option->text = cutToWidth(option->fontMetrics, option->text, option->displayAlignment, width);
        option->textElideMode = Qt::ElideNone;
    }
};

// The table draws its grid lines itself, one device pixel wide at any scale,
// where Qt's would be one or two pixels at 125 % and 150 %. The view keeps its
// own grid switched on with an invisible pen, so the cells keep the pixel the
// line takes at their right and foot.
class GridView : public QTableView {
public:
    explicit GridView(QWidget* parent) : QTableView(parent) { setGridStyle(Qt::NoPen); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QTableView::paintEvent(event);
        if (!showGrid()) return;
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QColor colour =
            QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
        const QHeaderView* across = horizontalHeader();
        const QHeaderView* down = verticalHeader();
        // The lines end where the last column and the last row end.
        const int width = std::min(viewport()->width(), across->length() - across->offset());
        const int height = std::min(viewport()->height(), down->length() - down->offset());
        if (width <= 0 || height <= 0) return;
        QPainter painter(viewport());
        DevicePixels device(painter);
        const int left = device.column(0), right = device.column(width - 1);
        const int top = device.row(0), bottom = device.row(height - 1);
        for (int row = 0; row < model()->rowCount(); ++row) {
            if (isRowHidden(row)) continue;
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            if (y >= 0 && y < height) device.fill(left, device.row(y), right, device.row(y), colour);
        }
        for (int col = 0; col < model()->columnCount(); ++col) {
            if (isColumnHidden(col)) continue;
            const int x = columnViewportPosition(col) + columnWidth(col) - 1;
            if (x >= 0 && x < width) device.fill(device.column(x), top, device.column(x), bottom, colour);
        }
    }
};

}  // namespace

GridNative::GridNative(FormNative* form, QWidget* parent) : ControlNative(Kind::Grid, form) {
    view = new GridView(parent);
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

void GridNative::applyFont() {
    ControlNative::applyFont();
    // Body rows as high as a line of the font and a little more.
    const int rowPixels = QFontMetrics(view->font()).height() + 3;
    view->verticalHeader()->setDefaultSectionSize(rowPixels);
}

bool GridNative::copyToClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(copiedText());
    return true;
}

// The selected block, or the whole table when one cell or none is
// selected, as tab-separated lines headed by the titles of its columns.
// The body ends at its last row that shows a text, so the blank rows
// kept for new records do not come along.
QString GridNative::copiedText() const {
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
// column go, and a title that breaks onto two lines is one line here. A
// figure goes as the spreadsheets of the locale read it, without its
// currency symbol and group marks.
QString GridNative::cellText(const QString& text, bool title) {
    if (title) return TitleHeader::titleLines(text).simplified();
    // The figure before the blanks are simplified: a narrow no-break space groups its digits.
    const std::string shown = text.trimmed().toStdString();
    const std::string figure = values::spreadsheetFigure(shown);
    return figure != shown ? QString::fromStdString(figure) : text.simplified();
}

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

}  // namespace platform::detail
