/*
 * Gives the backdrop form its caption, place and colour, and keeps it off the taskbar and behind
 * the others.
 */
#include "shell/bakgnd.h"

#include "shell/FormNames.h"

namespace zel {

using namespace values;

bakgnd::bakgnd(App& app) : FormModule(app, forms::bakgnd) {
    form_.setCaption("Zelvora 95");
    form_.move(platform::kMainFormPlace);
    form_.setBackColor(platform::kBlue);
    form_.setShowInTaskbar(false);
    form_.setStaysBehind(true);
}

}  // namespace zel
