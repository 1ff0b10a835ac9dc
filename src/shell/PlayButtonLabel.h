#pragma once

#include "shell/TextPanel.h"

namespace shell {

// The play button's label: IDS_TR_PLAY in `txt`.
class PlayButtonLabel : public TextPanel {
public:
    PlayButtonLabel() : TextPanel("txt", "IDS_TR_PLAY", 3, "caseUp") {}
};

} // namespace shell
