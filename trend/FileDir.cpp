/*
 * Gives a bare form its caption, place and grey background, and adds no controls.
 */
#include "trend/FileDir.h"

#include "shell/FormNames.h"

namespace zel {

using namespace values;

FileDir::FileDir(App& app) : FormModule(app, forms::FileDir) {
    form_.setCaption("Directories - Folders");
    form_.move(2130, 1770, 5400, 2865);
    form_.setBackColor(platform::kGrey);
}

}  // namespace zel
