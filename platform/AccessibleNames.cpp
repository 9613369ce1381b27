// Names for a screen reader, and the labels they come from. A box, list,
// grid, check box or option button is named after the label that a sighted
// user reads as its name: the label just left of it on its row, else a label
// it stands inside, else the heading just above it (a heading over a column
// of boxes names each of them with its row number). Check boxes and option
// buttons with a caption are read by it. A name the form gives itself is kept.
//
// The label found is also the control's "labelled by" relation, and the
// control is in the label's "label for": one lookup gives both, so a reader
// that follows the relation hears the name the control is read by. A figure
// (Label::setFigure) reads its own text and is labelled by the caption on its
// left.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/detail/Accessible.h"
#include "platform/detail/ControlNative.h"

namespace platform {

namespace detail {

QString spokenText(const QString& text) {
    return text.simplified();
}

QString spokenCaption(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    out = spokenText(out);
    while (out.endsWith(':')) out.chop(1);
    return out.trimmed();
}

namespace {

// How far a label may stand from the control it names, in pixels.
constexpr int kMostLeftGap = 200;

bool namedByLabel(Kind kind) {
    return kind == Kind::TextBox || kind == Kind::ComboBox || kind == Kind::Grid || kind == Kind::Option ||
           kind == Kind::Check;
}

QRect rectOnForm(const ControlNative* n, const QWidget* window) {
    return QRect(n->widget->mapTo(window, QPoint(0, 0)), n->widget->size());
}

int overlap(int a0, int a1, int b0, int b1) {
    return std::min(a1, b1) - std::max(a0, b0);
}

struct Placed {
    ControlNative* n;
    QRect rect;
};

// Whether a heading stands over the control with nothing between them but
// the boxes of the control's own column.
bool reaches(const Placed& heading, const Placed& target, const std::vector<Placed>& all) {
    const QRect& o = heading.rect;
    const QRect& r = target.rect;
    for (const Placed& between : all) {
        if (between.n == target.n || between.n == heading.n) continue;
        const QRect& b = between.rect;
        const bool inBetween = b.top() >= o.bottom() - 2 && b.bottom() <= r.top() + 2 &&
                               overlap(r.left(), r.right(), b.left(), b.right()) > 0;
        const bool sameColumn = between.n->kind == target.n->kind && b.left() == r.left() && b.width() == r.width();
        if (inBetween && !sameColumn) return false;
    }
    return true;
}

// The label a control is read by, and the name it gives it.
struct Naming {
    ControlNative* label = nullptr;
    QString name;
};

// The nearest shown thing to the left of the control on its row, a label
// around it, or a heading above it: the first of them that is a label with a
// caption. A figure is labelled by the label on its left whatever that shows
// at the moment: its caption changes with what the figure means.
Naming namingOf(const Placed& target, const std::vector<Placed>& all) {
    const QRect& r = target.rect;
    const Placed* left = nullptr;
    int leftGap = kMostLeftGap + 1;
    const Placed* above = nullptr;
    int aboveGap = 0;
    const Placed* around = nullptr;
    for (const Placed& other : all) {
        if (other.n == target.n) continue;
        const QRect& o = other.rect;
        const bool isLabel = other.n->kind == Kind::Label;
        const int rowOverlap = overlap(r.top(), r.bottom(), o.top(), o.bottom());
        if (o.right() <= r.left() + 2 && rowOverlap * 2 >= std::min(r.height(), o.height())) {
            const int gap = r.left() - o.right();
            if (gap < leftGap) {
                leftGap = gap;
                left = &other;
            }
        }
        // Above: a heading over the control's column. The boxes of the same
        // column between the two do not hide it.
        const int columnOverlap = overlap(r.left(), r.right(), o.left(), o.right());
        if (isLabel && o.bottom() <= r.top() + 2 && columnOverlap * 2 >= std::min(r.width(), o.width())) {
            const int gap = r.top() - o.bottom();
            if (reaches(other, target, all) && (above == nullptr || gap < aboveGap)) {
                aboveGap = gap;
                above = &other;
            }
        }
        if (isLabel && o.contains(r.center()) &&
            (around == nullptr || o.width() * o.height() < around->rect.width() * around->rect.height()))
            around = &other;
    }
    auto caption = [](const Placed* p) -> std::optional<QString> {
        if (p == nullptr || p->n->kind != Kind::Label) return std::nullopt;
        QString text = spokenCaption(p->n->caption);
        if (text.isEmpty()) return std::nullopt;
        return text;
    };
    if (target.n->figure) {
        if (left == nullptr || left->n->kind != Kind::Label) return {};
        return {left->n, caption(left).value_or(QString())};
    }
    if (auto name = caption(left)) return {left->n, *name};
    if (auto name = caption(around)) return {around->n, *name};
    if (auto heading = caption(above)) {
        // The boxes of the column that the heading stands over, counted from the top.
        int row = 0, count = 0;
        for (const Placed& other : all) {
            const QRect& o = other.rect;
            if (other.n->kind != target.n->kind || o.left() != r.left() || o.width() != r.width() ||
                o.top() < above->rect.bottom() || !reaches(*above, other, all))
                continue;
            ++count;
            if (o.top() <= r.top()) ++row;
        }
        return {above->n, count > 1 ? *heading + ' ' + QString::number(row) : *heading};
    }
    return {};
}

// The name on the control and on the box that takes its focus (an editable
// list's line), which is what a screen reader reads when the focus arrives.
void applyName(ControlNative* n, const QString& name) {
    n->widget->setAccessibleName(name);
    if (QLineEdit* line = n->lineEdit(); line && line != n->widget) line->setAccessibleName(name);
}

void addRelation(AccessibleRelations& relations, QWidget* widget, QAccessible::Relation relation) {
    if (widget == nullptr) return;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible && !relations.contains({accessible, relation})) relations.append({accessible, relation});
}

}  // namespace

AccessibleRelations withLabelRelations(AccessibleRelations relations, QWidget* widget, QAccessible::Relation match) {
    ControlNative* n = nativeOf(widget);
    if (n == nullptr || n->form == nullptr || n->form->dying || n->form->form == nullptr) return relations;
    if (widget != n->widget && widget != n->lineEdit()) return relations;
    if ((match & QAccessible::Label) && n->namedBy) addRelation(relations, n->namedBy->widget, QAccessible::Label);
    if ((match & QAccessible::Labelled) && n->kind == Kind::Label) {
        for (Control* control : n->form->form->controls()) {
            ControlNative* named = nativeOf(*control);
            if (named->namedBy != n) continue;
            addRelation(relations, named->widget, QAccessible::Labelled);
            if (QLineEdit* line = named->lineEdit(); line && line != named->widget)
                addRelation(relations, line, QAccessible::Labelled);
        }
    }
    return relations;
}

void nameControls(const Form& form) {
    const QWidget* window = form.native()->widget;
    std::vector<Placed> all;
    for (Control* control : form.controls()) {
        ControlNative* n = nativeOf(*control);
        if (n->shown && n->kind != Kind::Frame) all.push_back({n, rectOnForm(n, window)});
    }
    for (Control* control : form.controls()) {
        ControlNative* n = nativeOf(*control);
        n->namedBy = nullptr;
        // A widget made anew (a box turned into one of several lines) takes the form's name again.
        if (n->hasGivenName) {
            applyName(n, QString::fromStdString(n->givenName));
            continue;
        }
        if (!namedByLabel(n->kind) && !n->figure) continue;
        // An option or check box with a caption is read by it, as the caption stands at the moment.
        if ((n->kind == Kind::Option || n->kind == Kind::Check) && !spokenCaption(n->caption).isEmpty()) {
            applyName(n, QString());
            continue;
        }
        const auto placed = std::find_if(all.begin(), all.end(), [n](const Placed& p) { return p.n == n; });
        if (placed == all.end()) continue;
        const Naming naming = namingOf(*placed, all);
        n->namedBy = naming.label;
        if (!n->figure) applyName(n, naming.name);
    }
}

void readByCaption(ControlNative* n) {
    if (n->hasGivenName || spokenCaption(n->caption).isEmpty()) return;
    n->namedBy = nullptr;
    applyName(n, QString());
}

}  // namespace detail

void Control::setAccessibleName(const std::string& name) {
    auto* n = detail::nativeOf(*this);
    n->givenName = name;
    n->hasGivenName = true;
    n->namedBy = nullptr;
    detail::applyName(n, QString::fromStdString(name));
}

std::string Control::accessibleName() const {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(native()->widget);
    return accessible ? accessible->text(QAccessible::Name).toStdString() : std::string();
}

}  // namespace platform
