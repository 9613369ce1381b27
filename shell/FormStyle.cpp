/*
 * Applies the shared look to controls a form has already created. The caller supplies place, size
 * and, where needed, caption and colour; the rest is fixed here.
 */
#include "shell/FormStyle.h"

#include "platform/Services.h"

namespace zel {

void styleLabel(platform::Label& label, const std::string& caption, int left, int top, int width, int height,
                platform::Color color) {
    label.move(left, top, width, height);
    label.setBackColor(color);
    label.setBorder(true);
    label.setFont(kLabelFont);
    label.setCaption(caption);
}

void styleButton(platform::CommandButton& button, const std::string& caption, int left, int top, int width,
                 int height) {
    button.setCaption(caption);
    button.move(left, top, width, height);
    button.setFont(kButtonFont);
}

// Takes no font, since its caption is emptied and no text shows.
void styleStrip(platform::Label& strip, int left, int top, int width, int height) {
    strip.move(left, top, width, height);
    strip.setBackColor(platform::kGrey);
    strip.setBorder(true);
    strip.setCaption("");
}

}  // namespace zel
