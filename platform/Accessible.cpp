// What Qt reports of a few of our widgets is put right here: a list box is
// read by its name (Qt reads an editable list by its text, which is a figure
// padded with blanks), a chart is a chart, and a form's window is a dialog
// (the background behind them all a frame). The option buttons of a frame
// are a group by the frame's own widget; options that stand on the form
// inside a label, as in a frame drawn by the label, are told as a group
// named by that label. The other widgets of the forms are Qt's own, read
// through ours (AccessibleWrap.cpp); the names come from AccessibleNames.cpp.
#include "platform/detail/Accessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/detail/ControlNative.h"
#include "platform/detail/OneWindow.h"
#include "platform/detail/Widgets.h"

namespace platform {

namespace {

// A list box: its name is the name given it, its value the text in its box;
// it opens its list as Qt's own list box does.
class ListBoxAccessible : public QAccessibleWidget {
public:
    explicit ListBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return detail::spokenText(box()->currentText());
        return QAccessibleWidget::text(t);
    }
    detail::AccessibleRelations relations(QAccessible::Relation match) const override {
        return detail::withLabelRelations(QAccessibleWidget::relations(match), widget(), match);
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
        if (detail::spokenCaption(n->caption).isEmpty()) continue;
        const QRect r(n->widget->pos(), n->widget->size());
        if (r.contains(centre) &&
            (box == nullptr || r.width() * r.height() < box->widget->width() * box->widget->height()))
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
        return t == QAccessible::Name && isValid() ? detail::spokenCaption(label_->caption) : QString();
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
        return t == QAccessible::Name ? detail::spokenText(text) : text;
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
        if (t == QAccessible::Name && text.isEmpty()) text = detail::spokenCaption(button()->text().toStdString());
        return text;
    }
    detail::AccessibleRelations relations(QAccessible::Relation match) const override {
        return detail::withLabelRelations(QAccessibleWidget::relations(match), widget(), match);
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
    if (widget == nullptr || widget == detail::widgetLeftToQt()) return nullptr;
    if (className == QLatin1String("QWidget") && dynamic_cast<detail::FormWindow*>(widget) != nullptr)
        return new FormAccessible(widget);
    if (const detail::ControlNative* n = detail::nativeOf(widget); n && n->widget == widget) {
        if (n->kind == detail::Kind::ComboBox && className == QLatin1String("QComboBox"))
            return new ListBoxAccessible(n->combo);
        if (n->kind == detail::Kind::Chart && className == QLatin1String("QWidget"))
            return new QAccessibleWidget(widget, QAccessible::Chart);
        // Every option on the form itself: whether it stands in a label may change as the form is laid out.
        if (n->kind == detail::Kind::Option && className == QLatin1String("QRadioButton") && n->form &&
            widget->parentWidget() == n->form->widget)
            return new BoxedOptionAccessible(n->button);
    }
    // The rest of a form's labels, boxes, buttons and grids: Qt's own, read through ours. A widget is in
    // its form's window from the moment it is made, before it belongs to its control.
    if (widget->window() != widget && dynamic_cast<detail::FormWindow*>(widget->window()) != nullptr &&
        detail::readThroughOurs(className))
        return detail::wrapQtInterface(widget);
    return nullptr;
}

}  // namespace

namespace detail {

void installAccessibleInterfaces() {
    // After the application's own factory, so that ours is asked first.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOfOurs);
        return true;
    }();
    (void)installed;
}

}  // namespace detail

}  // namespace platform
