#pragma once

#include "shell/TextPanel.h"

namespace shell {

// The leave dialog's no button: IDS_TR_NO in `no`.
class LeaveNoButton : public TextPanel {
public:
    LeaveNoButton() : TextPanel("no", "IDS_TR_NO", 1, "caseUp") {}
};

} // namespace shell
