// Which control a widget belongs to, the focus moves between controls
// (LostFocus and GotFocus), the order Tab follows and the option groups.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "platform/detail/ControlNative.h"
#include "platform/detail/Widgets.h"

namespace platform::detail {

namespace {

// Several widgets may lead to one control, so an entry is keyed by widget and a control's entries
// are found by value.
QHash<const QWidget*, ControlNative*>& registry() {
    static QHash<const QWidget*, ControlNative*> widgets;
    return widgets;
}

// LostFocus comes before GotFocus, and only for a move between two controls of one form. When the
// focus goes to another window or nowhere, lastFocused stays, so coming back to the same control
// raises no GotFocus.
void focusChanged(QWidget* old, QWidget* now) {
    ControlNative* from = nativeOf(old);
    ControlNative* to = nativeOf(now);
    if (from == to) return;  // within one control (a combo and its edit) or outside the forms
    if (from && to && from->form == to->form && !from->form->dying) {
        const auto handler = from->control->onLostFocus;
        from->fire(handler);
        // The handler may have moved the focus on; that move had its own events.
        if (QApplication::focusWidget() != now) return;
        // Looked up again, since the handler may have unregistered the control found before it
        // ran.
        to = nativeOf(now);
    }
    if (to && !to->form->dying && to->form->lastFocused != to->control) {
        // Set before the handler runs, so that a focus change made inside it already sees this
        // control as the last one.
        to->form->lastFocused = to->control;
        const auto handler = to->control->onGotFocus;
        to->fire(handler);
    }
}

}  // namespace

void registerWidget(QWidget* widget, ControlNative* native) {
    if (!widget) return;
    registry().insert(widget, native);
}

void unregisterWidgets(ControlNative* native) {
    auto& widgets = registry();
    for (auto it = widgets.begin(); it != widgets.end();) {
        if (it.value() == native)
            it = widgets.erase(it);
        else
            ++it;
    }
}

// The nearest registered widget on the way up wins, so the inner edit of a combo leads to the
// combo's control. The walk ends at the window, which is itself looked up, and does not go on to
// the window's parent.
ControlNative* nativeOf(const QWidget* widget) {
    const auto& widgets = registry();
    if (widgets.isEmpty()) return nullptr;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto it = widgets.constFind(w); it != widgets.constEnd()) return it.value();
        if (w->isWindow()) break;
    }
    return nullptr;
}

void trackFocus() {
    static bool connected = false;
    // Without an application nothing is marked as connected, so a later call can still connect.
    if (connected || !qApp) return;
    connected = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, &focusChanged);
}

// ---------------------------------------------------------------- FormNative

std::vector<Control*> FormNative::focusOrder() const {
    // The controls of tabOrder come first, then the others in the form's order, each once:
    // controls A, B, C with tabOrder C, A give C, A, B. An entry of tabOrder is compared by
    // address with the form's controls before it is used, so one that is no longer among them is
    // never dereferenced.
    std::vector<Control*> order;
    auto add = [&](Control* control) {
        ControlNative* native = control ? nativeOf(*control) : nullptr;
        if (!native || !takesFocus(*native) || !native->widget) return;
        if (std::find(order.begin(), order.end(), control) == order.end()) order.push_back(control);
    };
    for (Control* control : tabOrder)
        if (std::find(form->controls().begin(), form->controls().end(), control) != form->controls().end())
            add(control);
    for (Control* control : form->controls()) add(control);
    return order;
}

void FormNative::applyTabOrder() {
    // Qt's own chain too, for the focus a window gives when it is activated.
    const std::vector<Control*> order = focusOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(nativeOf(*order[i - 1])->widget, nativeOf(*order[i])->widget);
}

namespace {

// Qt takes the Tab focus from the options of a group that have no focus;
// which option is the group's stop is decided here instead.
bool canTakeFocus(const QWidget* window, const ControlNative* n) {
    // Visibility is asked relative to the window, so a control counts even while the window itself
    // is not shown.
    const QWidget* w = n->widget;
    if (!w || !w->isVisibleTo(window) || !w->isEnabled()) return false;
    return n->kind == Kind::Option ? w->focusPolicy() != Qt::NoFocus : (w->focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

std::vector<ControlNative*> FormNative::groupOf(const ControlNative* option) const {
    std::vector<ControlNative*> members;
    if (!option || option->kind != Kind::Option) return members;
    for (Control* control : focusOrder())
        if (ControlNative* n = nativeOf(*control); n->kind == Kind::Option && n->group == option->group)
            members.push_back(n);
    return members;
}

bool FormNative::isTabStop(const ControlNative* n) const {
    if (n->kind != Kind::Option) return true;
    // A group of options is one stop: the selected one, or the first while
    // none is selected.
    const ControlNative* stop = nullptr;
    // A selected option that is disabled or hidden is passed over, so the group stays reachable
    // through its first usable option.
    for (const ControlNative* member : groupOf(n)) {
        if (!canTakeFocus(widget, member)) continue;
        if (member->button->isChecked()) return member == n;
        if (!stop) stop = member;
    }
    return stop == n;
}

bool FormNative::moveInGroup(ControlNative* from, bool forward) {
    const std::vector<ControlNative*> members = groupOf(from);
    const auto at = std::find(members.begin(), members.end(), from);
    if (at == members.end()) return false;
    const int count = static_cast<int>(members.size());
    const int index = static_cast<int>(at - members.begin());
    for (int step = 1; step < count; ++step) {
        // Adding count - step goes backward without a negative index: from index 0 of 3, step 1
        // gives 2, the last option. The start itself is never tried.
        ControlNative* next = members[(index + (forward ? step : count - step)) % count];
        if (!canTakeFocus(widget, next)) continue;
        // Moving the focus can run the form's handlers, which may delete the button; the pointer
        // then turns null and the selection is skipped.
        QPointer<QAbstractButton> button(next->button);
        next->widget->setFocus(Qt::OtherFocusReason);
        // Selecting raises the option's Click.
        if (button && !dying && !button->isChecked()) button->setChecked(true);
        return true;
    }
    return false;
}

bool FormNative::focusNext(bool forward) {
    const std::vector<Control*> order = focusOrder();
    if (order.empty()) return false;
    const int count = static_cast<int>(order.size());
    ControlNative* current = nativeOf(QApplication::focusWidget());
    // Stays -1 when the focus is on no control of this order.
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (current && order[i] == current->control) at = i;
    for (int step = 1; step <= count; ++step) {
        // With no current control, forward begins at 0 and backward at count - 1. Adding 2 * count
        // keeps the sum from going negative before the remainder: at 0 of 4, backward step 1 gives
        // 7 % 4 = 3. The last step comes back to the current control.
        const int i = ((at < 0 ? (forward ? -1 : count) : at) + (forward ? step : -step) + 2 * count) % count;
        ControlNative* candidate = nativeOf(*order[i]);
        if (canTakeFocus(widget, candidate) && isTabStop(candidate)) {
            candidate->widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

QButtonGroup* FormNative::optionGroup(const Frame* container) {
    // A reference into the map: the first request for a container inserts a null entry, which is
    // filled below, and later requests get the same group. The form's widget is the group's parent
    // and deletes it.
    QButtonGroup*& group = optionGroups[container];
    if (!group) {
        group = new QButtonGroup(widget);
        group->setExclusive(true);
    }
    return group;
}

}  // namespace platform::detail
