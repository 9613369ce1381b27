/*
 * Reaches through the native side of a control or form to the Qt widget or drawn text behind it,
 * and forwards the rest to the platform layer's detail functions.
 */
#include "platform/testing/Testing.h"

#include <QComboBox>
#include <QLineEdit>
#include <stdexcept>

#include "platform/Grid.h"
#include "platform/detail/ControlNative.h"
#include "platform/detail/OneWindow.h"
#include "platform/detail/Toolkit.h"
#include "platform/detail/Widgets.h"

namespace platform {

QWidget* widgetOf(const Control& control) {
    return control.native() ? control.native()->widget : nullptr;
}

QWidget* widgetOf(const Form& form) {
    return form.native() ? form.native()->widget : nullptr;
}

// The detail:: qualifier matters: without it the call would find this function again and recurse
// without end.
QWidget* helpViewerWindow() {
    return detail::helpViewerWindow();
}

std::string shownTextAt(const Grid& grid, int row, int col) {
    return detail::shownGridText(detail::nativeOf(grid), row, col).toStdString();
}

// A missing native, a null label and a label of another class all leave drawn null and throw, so
// an empty result means an empty drawn text.
std::string shownCaption(const Label& label) {
    const detail::ControlNative* native = detail::nativeOf(label);
    const auto* drawn = native ? dynamic_cast<const detail::FormLabel*>(native->label) : nullptr;
    if (!drawn) throw std::logic_error("the label has no widget of its own");
    return drawn->shownText().toStdString();
}

void setFormsInOneWindow(bool oneWindow) {
    detail::setFormsInOneWindow(oneWindow);
}

// Also nullptr for a combo box that is not editable, since Qt gives those no line edit.
QLineEdit* lineEditOf(const ComboBox& combo) {
    detail::ControlNative* native = detail::nativeOf(combo);
    return native && native->combo ? native->combo->lineEdit() : nullptr;
}

}  // namespace platform
