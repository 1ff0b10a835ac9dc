#pragma once

#include "shell/TextPanel.h"

namespace shell {

// The leave panel (leave_ui): IDS_TR_EXIT_THE_GAME in `exit`.
class LeavePanel : public TextPanel {
public:
    LeavePanel() : TextPanel("exit", "IDS_TR_EXIT_THE_GAME", 1, "caseUpFirst") {}
};

} // namespace shell
