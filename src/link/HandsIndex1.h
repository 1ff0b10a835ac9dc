#pragma once

#include "framework/Disposable.h"
#include "link/IIndex.h"
#include "reel/Clip.h"

namespace links {

// A hint clip (handsIndex1, handsIndex2, <item>_handsIndex). It has no behaviour and never
// catches the pointer, so a hand drawn over an item does not block the press meant for it.
class HandsIndex1 : public reel::Clip, public IIndex, public framework::Disposable {
public:
    void dispose() override {}

protected:
    void attached() override;
};

} // namespace links
