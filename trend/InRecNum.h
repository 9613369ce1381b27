// The prompt for the number of the record to correct, shown modally over the
// entry form. OK leaves the number in CorrectRecordNumber, Cancel leaves 0.
#pragma once

#include "platform/Forms.h"
#include "shell/App.h"

namespace zel {

using namespace values;

class InRecNum : public FormModule {
public:
    explicit InRecNum(App& app);
    std::string helpSection() const override { return "database"; }
    platform::Control* initialFocus() override { return &CurVal; }

    platform::Label& Label1;
    platform::TextBox& CurVal;
    platform::Label& Label2;  // the strip behind the buttons
    platform::CommandButton &NoAccept, &Accept;
};

}  // namespace zel
