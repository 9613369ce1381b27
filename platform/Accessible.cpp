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
// (the background behind them all a frame). The option buttons of a frame
// are a group by the frame's own widget; options that stand on the form
// inside a label, as in a frame drawn by the label, are told as a group
// named by that label.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QWidget>
#include <QPointer>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/detail/ControlNative.h"
#include "platform/detail/OneWindow.h"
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

// The label that an option standing on the form (in no frame) is drawn
// inside: the smallest shown label with a caption that holds its centre.
detail::ControlNative* boxOfOption(const detail::ControlNative* option) {
    if (option == nullptr || option->kind != detail::Kind::Option || option->form == nullptr || option->form->dying)
        return nullptr;
    QWidget* window = option->form->widget;
    if (window == nullptr || option->widget->parentWidget() != window || !option->shown) return nullptr;
    const QPoint centre = QRect(option->widget->pos(), option->widget->size()).center();
    detail::ControlNative* box = nullptr;
    for (Control* control : option->form->form->controls()) {
        detail::ControlNative* n = detail::nativeOf(*control);
        if (n->kind != detail::Kind::Label || !n->shown || n->widget->parentWidget() != window) continue;
        if (spokenCaption(n->caption).isEmpty()) continue;
        const QRect r(n->widget->pos(), n->widget->size());
        if (r.contains(centre) && (box == nullptr || r.width() * r.height() < box->widget->width() * box->widget->height()))
            box = n;
    }
    return box;
}

// The options that stand inside the label, in the form's order.
std::vector<QWidget*> optionsInBox(const detail::ControlNative* label) {
    std::vector<QWidget*> options;
    for (Control* control : label->form->form->controls()) {
        detail::ControlNative* n = detail::nativeOf(*control);
        if (boxOfOption(n) == label) options.push_back(n->widget);
    }
    return options;
}

// The group of the options inside a label: no widget of its own; its parent
// is the form's window, its children the options.
class OptionBoxAccessible : public QAccessibleInterface {
public:
    explicit OptionBoxAccessible(detail::ControlNative* label) : label_(label) {}

    bool isValid() const override { return label_ && label_->widget; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return isValid() && label_->widget->window() ? label_->widget->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return isValid() ? QAccessible::queryAccessibleInterface(label_->form->widget) : nullptr;
    }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> options = isValid() ? optionsInBox(label_) : std::vector<QWidget*>{};
        if (index < 0 || index >= static_cast<int>(options.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(options[static_cast<std::size_t>(index)]);
    }
    int childCount() const override { return isValid() ? static_cast<int>(optionsInBox(label_).size()) : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!isValid() || child == nullptr) return -1;
        const std::vector<QWidget*> options = optionsInBox(label_);
        const auto it = std::find(options.begin(), options.end(), child->object());
        return it == options.end() ? -1 : static_cast<int>(it - options.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->state().focused) return c;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? spokenCaption(label_->caption) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        return QRect(label_->widget->mapToGlobal(QPoint(0, 0)), label_->widget->size());
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (isValid() && !label_->widget->isVisible()) s.invisible = true;
        return s;
    }

private:
    QPointer<detail::ControlNative> label_;
};

// A form's window: a dialog, or the frame of the program when it stays
// behind the others. The options inside a label are its children through
// their group, which stands where the first of them would.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Dialog) {}
    ~FormAccessible() override {
        for (const auto& [label, id] : groups_) QAccessible::deleteAccessibleInterface(id);
    }
    QAccessible::Role role() const override {
        return widget()->windowFlags().testFlag(Qt::WindowStaysOnBottomHint) ? QAccessible::Window
                                                                              : QAccessible::Dialog;
    }
    // A form inside the background's window is named by its caption, as a window is by its title.
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty() && !widget()->isWindow()) text = widget()->windowTitle();
        return text;
    }
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> all = children();
        return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> all = children();
        const auto it = std::find(all.begin(), all.end(), child);
        return it == all.end() ? -1 : static_cast<int>(it - all.begin());
    }

    // The group of the options inside the label, made when first asked for.
    QAccessibleInterface* groupOf(detail::ControlNative* label) const {
        auto it = groups_.find(label);
        if (it == groups_.end())
            it = groups_.emplace(label, QAccessible::registerAccessibleInterface(new OptionBoxAccessible(label))).first;
        return QAccessible::accessibleInterface(it->second);
    }

private:
    std::vector<QAccessibleInterface*> children() const {
        std::vector<QAccessibleInterface*> all;
        const int count = QAccessibleWidget::childCount();
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* c = QAccessibleWidget::child(i);
            if (c == nullptr || detail::isFormCaption(c->object())) continue;
            auto* widget = qobject_cast<QWidget*>(c->object());
            if (detail::ControlNative* label = boxOfOption(widget ? detail::nativeOf(widget) : nullptr)) {
                QAccessibleInterface* group = groupOf(label);
                if (std::find(all.begin(), all.end(), group) == all.end()) all.push_back(group);
                continue;
            }
            all.push_back(c);
        }
        return all;
    }
    mutable std::map<const detail::ControlNative*, QAccessible::Id> groups_;
};

// An option on the form itself: a radio button whose parent is the group of
// the label it stands in, if it stands in one.
class BoxedOptionAccessible : public QAccessibleWidget {
public:
    explicit BoxedOptionAccessible(QAbstractButton* option) : QAccessibleWidget(option, QAccessible::RadioButton) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) text = spokenCaption(button()->text().toStdString());
        return text;
    }
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() || action == toggleAction()) button()->click();
    }
    QAccessibleInterface* parent() const override {
        detail::ControlNative* label = boxOfOption(detail::nativeOf(widget()));
        auto* form =
            label ? dynamic_cast<FormAccessible*>(QAccessible::queryAccessibleInterface(label->form->widget)) : nullptr;
        if (label && form) return form->groupOf(label);
        return QAccessibleWidget::parent();
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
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
    // Every option on the form itself: whether it stands in a label may change as the form is laid out.
    if (n->kind == detail::Kind::Option && className == QLatin1String("QRadioButton") && n->form &&
        widget->parentWidget() == n->form->widget)
        return new BoxedOptionAccessible(n->button);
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
