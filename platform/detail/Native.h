// Inside the platform layer only: the toolkit object behind a control or form.
#pragma once

class QWidget;

namespace platform {

struct Native {
    virtual ~Native() = default;
    QWidget* widget = nullptr;  // the control's widget, or the form's window
};

}  // namespace platform
