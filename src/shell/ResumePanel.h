#pragma once

#include "shell/TextPanel.h"

namespace shell {

// The resume panel (resume_ui): IDS_TR_RESUME_THE_GAME in `resume`.
class ResumePanel : public TextPanel {
public:
    ResumePanel() : TextPanel("resume", "IDS_TR_RESUME_THE_GAME", 1, "caseUpFirst") {}
};

} // namespace shell
