#pragma once

#include "shell/TextPanel.h"

namespace shell {

// The show button's label: IDS_TR_SHOW in `txt`.
class ShowButtonLabel : public TextPanel {
public:
    ShowButtonLabel() : TextPanel("txt", "IDS_TR_SHOW", 3, "caseUp") {}
};

} // namespace shell
