// A grid as a screen reader reads it. Qt's interface of the table makes the
// interfaces of its cells and titles itself, keeps them by their places and
// deletes them when their rows or columns go or the model is reset; a cell
// of Qt's offers a name but no text, and a reader's caret and its "read the
// cell" command read a cell's text interface.
//
// Ours over the table hands out, for each cell or title of Qt's, one of ours
// over it: made when Qt's is first handed out, registered in Qt's cache so
// that its id stays while Qt's cell lives, and kept by the id of Qt's. It
// reads what Qt's reads, and its spoken name through its text interface too.
// Qt deletes its cells inside the table's model change, which comes through
// ours: ours go there with them, and with the table.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/detail/Accessible.h"
#include "platform/detail/AccessibleWrap.h"

namespace platform::detail {

namespace {

// A cell or a title of the grid: Qt's, with its text read as a read-only text.
class CellAccessible : public ForwardingAccessible, public QAccessibleTextInterface {
public:
    // Qt's table owns Qt's cell: ours leaves it to the table.
    explicit CellAccessible(QAccessibleInterface* qt) : ForwardingAccessible(qt) {}

    // A cell is no object of its own: the cache must not know the grid's widget by it.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface && hasText()) return static_cast<QAccessibleTextInterface*>(this);
        return ForwardingAccessible::interface_cast(t);
    }

    // Its name and value as Qt's, spoken; and beside them the text interface's text.
    using ForwardingAccessible::text;
    // The text: the cell's name, whole. Before, at and after an offset come from Qt's own boundaries over it.
    QString text(int startOffset, int endOffset) const override {
        const QString all = spoken();
        const int size = static_cast<int>(all.size());
        const int start = std::clamp(startOffset, 0, size);
        const int end = endOffset < 0 ? size : std::clamp(endOffset, start, size);
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(spoken().size()); }
    // Read only, and read from its start: no caret to move, nothing selected.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // The text read is not the text drawn (the blanks that line a figure up go), so no character stands at a
    // place of the screen.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run without attributes over the whole text.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // The cells and titles read a text; the corner button of the table does not.
    bool hasText() const {
        const QAccessible::Role r = qt()->role();
        return r == QAccessible::Cell || r == QAccessible::ColumnHeader || r == QAccessible::RowHeader;
    }
    QString spoken() const { return text(QAccessible::Name); }
};

class GridAccessible : public SpokenAccessible, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QAccessibleInterface* qt) : SpokenAccessible(qt), table_(qt->tableInterface()) {}
    ~GridAccessible() override {
        for (const auto& [qtId, cell] : cells_) drop(cell);
    }

    QAccessibleInterface* focusChild() const override { return ours(qt()->focusChild()); }
    QAccessibleInterface* childAt(int x, int y) const override { return ours(qt()->childAt(x, y)); }
    QAccessibleInterface* child(int index) const override { return ours(qt()->child(index)); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        return qt()->indexOfChild(cell ? cell->qt() : child);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return SpokenAccessible::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return table_->caption(); }
    QAccessibleInterface* summary() const override { return table_->summary(); }
    QAccessibleInterface* cellAt(int row, int column) const override { return ours(table_->cellAt(row, column)); }
    int selectedCellCount() const override { return table_->selectedCellCount(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells = table_->selectedCells();
        for (QAccessibleInterface*& cell : cells) cell = ours(cell);
        return cells;
    }
    QString columnDescription(int column) const override { return spokenText(table_->columnDescription(column)); }
    QString rowDescription(int row) const override { return spokenText(table_->rowDescription(row)); }
    int selectedColumnCount() const override { return table_->selectedColumnCount(); }
    int selectedRowCount() const override { return table_->selectedRowCount(); }
    int columnCount() const override { return table_->columnCount(); }
    int rowCount() const override { return table_->rowCount(); }
    QList<int> selectedColumns() const override { return table_->selectedColumns(); }
    QList<int> selectedRows() const override { return table_->selectedRows(); }
    bool isColumnSelected(int column) const override { return table_->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return table_->isRowSelected(row); }
    bool selectRow(int row) override { return table_->selectRow(row); }
    bool selectColumn(int column) override { return table_->selectColumn(column); }
    bool unselectRow(int row) override { return table_->unselectRow(row); }
    bool unselectColumn(int column) override { return table_->unselectColumn(column); }

    // Qt deletes the cells of the rows and columns that went, or all of them when the model was reset; it also
    // leaves the titles and the table's corner out of its table without deleting them when rows or columns go, and
    // makes new ones in their places. Ours go with each cell that Qt deleted, then with each that Qt no longer hands
    // out at its place. Only the second look may make cells of Qt's: the first compares only with cells that live,
    // before any new one can take the id of one that went.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        table_->modelChange(event);
        std::erase_if(cells_, [](const auto& entry) {
            const bool gone = QAccessible::accessibleInterface(entry.first) != entry.second.ours->qt();
            if (gone) drop(entry.second);
            return gone;
        });
        std::erase_if(cells_, [this](const auto& entry) {
            QAccessibleInterface* cell = entry.second.ours->qt();
            const int index = qt()->indexOfChild(cell);
            const bool left = index < 0 || index >= qt()->childCount() || qt()->child(index) != cell;
            if (left) drop(entry.second);
            return left;
        });
    }

private:
    struct Cell {
        CellAccessible* ours;
        QAccessible::Id id;
    };

    // Ours over a cell or title of Qt's, the same one as long as Qt's lives.
    QAccessibleInterface* ours(QAccessibleInterface* qtCell) const {
        if (qtCell == nullptr) return nullptr;
        const QAccessible::Id qtId = QAccessible::uniqueId(qtCell);
        if (const auto it = cells_.find(qtId); it != cells_.end()) {
            // Another cell of Qt's under the id of one that ours still reads: Qt deleted a cell outside the
            // table's model change.
            if (it->second.ours->qt() != qtCell)
                throw std::logic_error("a grid's cell was deleted without the table's model change");
            return it->second.ours;
        }
        auto* cell = new CellAccessible(qtCell);
        cells_.emplace(qtId, Cell{cell, QAccessible::registerAccessibleInterface(cell)});
        return cell;
    }

    // Unless the cache went first, at the end of the run.
    static void drop(const Cell& cell) {
        if (QAccessible::accessibleInterface(cell.id) == cell.ours) QAccessible::deleteAccessibleInterface(cell.id);
    }

    QAccessibleTableInterface* table_;
    mutable std::unordered_map<QAccessible::Id, Cell> cells_;  // by the id of Qt's cell
};

}  // namespace

SpokenAccessible* wrapQtTable(QAccessibleInterface* qt) {
    return new GridAccessible(qt);
}

}  // namespace platform::detail
