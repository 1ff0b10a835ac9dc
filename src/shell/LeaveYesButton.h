#pragma once

#include "shell/TextPanel.h"

namespace shell {

// The leave dialog's yes button: IDS_TR_YES in `yes`.
class LeaveYesButton : public TextPanel {
public:
    LeaveYesButton() : TextPanel("yes", "IDS_TR_YES", 1, "caseUp") {}
};

} // namespace shell
