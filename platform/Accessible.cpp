// Names for a screen reader. A box, list, grid, check box or option button is
// named after the label that a sighted user reads as its name: the label
// just left of it on its row, else the heading just above it (a heading over
// a column of boxes names each of them with its row number), else a label it
// stands inside. Check boxes and option buttons with a caption are read by
// it. A name the form gives itself is kept.
//
// What Qt reports of a few of our widgets is put right here: a list box is
// read by its name (Qt reads an editable list by its text, which is a figure
// padded with blanks), a chart is a chart, and a form's window is a dialog
// (the background behind them all a frame).
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "platform/detail/ControlNative.h"
#include "platform/detail/Widgets.h"

namespace platform {

namespace {

// How far a label may stand from the control it names, in pixels.
constexpr int kMostLeftGap = 200;
constexpr int kMostAboveGap = 60;

// The caption as it is read: without access-key marks, on one line, without a closing colon.
QString spokenCaption(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    out = out.simplified();
    while (out.endsWith(':')) out.chop(1);
    return out.trimmed();
}

bool namedByLabel(detail::Kind kind) {
    using detail::Kind;
    return kind == Kind::TextBox || kind == Kind::ComboBox || kind == Kind::Grid || kind == Kind::Option ||
           kind == Kind::Check;
}

QRect rectOnForm(const detail::ControlNative* n, const QWidget* window) {
    return QRect(n->widget->mapTo(window, QPoint(0, 0)), n->widget->size());
}

int overlap(int a0, int a1, int b0, int b1) {
    return std::min(a1, b1) - std::max(a0, b0);
}

struct Placed {
    detail::ControlNative* n;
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

// The nearest shown thing to the left of the control on its row, or above it,
// and whether it is a label with a caption.
std::optional<QString> nameOf(const Placed& target, const std::vector<Placed>& all) {
    const QRect& r = target.rect;
    const Placed* left = nullptr;
    int leftGap = kMostLeftGap + 1;
    const Placed* above = nullptr;
    int aboveGap = 0;
    const Placed* around = nullptr;
    for (const Placed& other : all) {
        if (other.n == target.n) continue;
        const QRect& o = other.rect;
        const bool isLabel = other.n->kind == detail::Kind::Label;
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
        if (p == nullptr || p->n->kind != detail::Kind::Label) return std::nullopt;
        QString text = spokenCaption(p->n->caption);
        if (text.isEmpty()) return std::nullopt;
        return text;
    };
    if (auto name = caption(left)) return name;
    if (auto name = caption(around)) return name;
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
        if (count > 1) return *heading + ' ' + QString::number(row);
        return heading;
    }
    return std::nullopt;
}

// The name on the control and on the box that takes its focus (an editable
// list's line), which is what a screen reader reads when the focus arrives.
void applyName(detail::ControlNative* n, const QString& name) {
    n->widget->setAccessibleName(name);
    if (QLineEdit* line = n->lineEdit(); line && line != n->widget) line->setAccessibleName(name);
}

// A list box: its name is the name given it, its value the text in its box;
// it opens its list as Qt's own list box does.
class ListBoxAccessible : public QAccessibleWidget {
public:
    explicit ListBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// A form's window: a dialog, or the frame of the program when it stays behind the others.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}
    QAccessible::Role role() const override {
        return widget()->windowFlags().testFlag(Qt::WindowStaysOnBottomHint) ? QAccessible::Window
                                                                              : QAccessible::Dialog;
    }
};

QAccessibleInterface* accessibleOfOurs(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    if (className == QLatin1String("QWidget") && dynamic_cast<detail::FormWindow*>(widget) != nullptr)
        return new FormAccessible(widget);
    const detail::ControlNative* n = detail::nativeOf(widget);
    if (n == nullptr || n->widget != widget) return nullptr;
    if (n->kind == detail::Kind::ComboBox && className == QLatin1String("QComboBox"))
        return new ListBoxAccessible(n->combo);
    if (n->kind == detail::Kind::Chart && className == QLatin1String("QWidget"))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    return nullptr;
}

}  // namespace

void Control::setAccessibleName(const std::string& name) {
    auto* n = detail::nativeOf(*this);
    n->givenName = name;
    n->hasGivenName = true;
    applyName(n, QString::fromStdString(name));
}

std::string Control::accessibleName() const {
    return native()->widget->accessibleName().toStdString();
}

namespace detail {

void installAccessibleInterfaces() {
    // After the application's own factory, so that ours is asked first.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOfOurs);
        return true;
    }();
    (void)installed;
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
        // A widget made anew (a box turned into one of several lines) takes the form's name again.
        if (n->hasGivenName) {
            applyName(n, QString::fromStdString(n->givenName));
            continue;
        }
        if (!namedByLabel(n->kind)) continue;
        if ((n->kind == Kind::Option || n->kind == Kind::Check) && !spokenCaption(n->caption).isEmpty()) {
            applyName(n, spokenCaption(n->caption));
            continue;
        }
        const auto placed = std::find_if(all.begin(), all.end(), [n](const Placed& p) { return p.n == n; });
        if (placed == all.end()) continue;
        applyName(n, nameOf(*placed, all).value_or(QString()));
    }
}

}  // namespace detail

}  // namespace platform
