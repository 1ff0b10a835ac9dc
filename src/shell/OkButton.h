#pragma once

#include "shell/TextPanel.h"

namespace shell {

// The dialog's ok button: IDS_TR_OK in `ok`.
class OkButton : public TextPanel {
public:
    OkButton() : TextPanel("ok", "IDS_TR_OK", 1, "caseUp") {}
};

} // namespace shell
