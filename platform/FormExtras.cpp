/*
 * Switches the window hint that keeps a form below others, if it has a window.
 */
#include <QWidget>

#include "platform/Forms.h"
#include "platform/Native.h"

namespace platform {

void Form::setStaysBehind(bool behind) {
    if (QWidget* window = native() ? native()->widget : nullptr)
        window->setWindowFlag(Qt::WindowStaysOnBottomHint, behind);
}

}  // namespace platform
