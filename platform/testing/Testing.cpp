#include "platform/testing/Testing.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/Grid.h"
#include "platform/detail/ControlNative.h"
#include "platform/detail/Toolkit.h"

namespace platform {

QWidget* widgetOf(const Control& control) {
    return control.native() ? control.native()->widget : nullptr;
}

QWidget* widgetOf(const Form& form) {
    return form.native() ? form.native()->widget : nullptr;
}

QWidget* helpViewerWindow() {
    return detail::helpViewerWindow();
}

std::string shownTextAt(const Grid& grid, int row, int col) {
    return detail::shownGridText(detail::nativeOf(grid), row, col).toStdString();
}

QLineEdit* lineEditOf(const ComboBox& combo) {
    detail::ControlNative* native = detail::nativeOf(combo);
    return native && native->combo ? native->combo->lineEdit() : nullptr;
}

}  // namespace platform
