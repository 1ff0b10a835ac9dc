#pragma once

#include "shell/TextPanel.h"

namespace shell {

// The reset button's label: IDS_TR_RESET in `txt`.
class ResetButtonLabel : public TextPanel {
public:
    ResetButtonLabel() : TextPanel("txt", "IDS_TR_RESET", 3, "caseUp") {}
};

} // namespace shell
