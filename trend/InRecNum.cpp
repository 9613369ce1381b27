/*
 * Builds a small prompt with one number box and wires its buttons to leave the answer in
 * state.CorrectRecordNumber and unload the form. The number is not compared with the records here,
 * so whoever shows the prompt must check that such a record exists.
 */
#include "trend/InRecNum.h"

#include <limits>

#include "shell/FormNames.h"
#include "shell/FormStyle.h"

namespace zel {

using namespace values;

InRecNum::InRecNum(App& app)
    : FormModule(app, forms::InRecNum, kButtonFont),
      Label1(form_.addLabel("Label1")),
      CurVal(form_.addTextBox("CurVal")),
      Label2(form_.addLabel("Label2")),
      NoAccept(form_.addCommandButton("NoAccept")),
      Accept(form_.addCommandButton("Accept")) {
    form_.setCaption("Input ");
    form_.move(3390, 2040, 2430, 2025);
    form_.setBackColor(platform::kGrey);

    Label1.move(210, 135, 1950, 510);
    Label1.setBackColor(platform::kCyan);
    Label1.setBorder(true);
    Label1.setCaption(" Type in Record           Number to Correct");
    CurVal.move(630, 855, 1095, 375);
    CurVal.setBackColor(platform::kYellow);
    // Ten characters can still spell a number beyond 32767, which is why OK has to catch the
    // overflow.
    CurVal.setMaxLength(10);
    CurVal.setNumeric(true);
    Label2.move(0, 1590, 2400, 420);
    Label2.setBorder(true);
    Label2.setCaption("");
    NoAccept.setCaption("&Cancel");
    NoAccept.move(90, 1650, 1005, 315);
    NoAccept.setBackColor(platform::kCyan);
    Accept.setCaption("&OK");
    Accept.move(1320, 1650, 1005, 315);
    Accept.setBackColor(platform::kCyan);
    form_.setTabOrder({&CurVal, &Accept, &NoAccept});

    CurVal.onKeyPress = [this](int& keyAscii) {
        if (keyAscii == platform::kEnterChar) {
            keyAscii = 0;
            Accept.setFocus();
            return;
        }
        keyAscii = DecimalKeyFilter(keyAscii);
    };
    Accept.onClick = [this] {
        // The nearest whole number, a half to the even one; a number beyond
        // the 16-bit range names no record (it is above every record count).
        try {
            // For example, 2.5 gives 2 and 3.5 gives 4, while 40000 ends in the handler and is
            // stored as 32767.
            state.CorrectRecordNumber = toInt16(leadingNumber(CurVal.text()));
        } catch (const RuntimeError&) {
            state.CorrectRecordNumber = std::numeric_limits<std::int16_t>::max();
        }
        this->app.unload(forms::InRecNum);
    };
    NoAccept.onClick = [this] {
        state.CorrectRecordNumber = 0;
        this->app.unload(forms::InRecNum);
    };
    // Closing the form or pressing Escape acts as Cancel, so the number from an earlier prompt is
    // not left standing.
    form_.setExitButton(&NoAccept);
    form_.setEscapeButton(&NoAccept);
}

}  // namespace zel
