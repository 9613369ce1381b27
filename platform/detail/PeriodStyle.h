// The period look: Qt's "Windows" style, with the arrows of the value lists
// and scroll bars drawn so that they are kept once for the whole run.
#pragma once

class QStyle;

namespace platform::detail {

// A new style for the application (QApplication::setStyle takes it over).
QStyle* createPeriodStyle();

}  // namespace platform::detail
