#pragma once

#include "framework/Disposable.h"
#include "reel/Clip.h"

namespace links {

// A target area: a fully transparent clip that shows the hand cursor, keeps pointer events from
// its children, and logs its clicks. Drop targets, trace ends and rub zones are usually these.
class AlphaMC : public reel::Clip, public framework::Disposable {
public:
    AlphaMC();
    ~AlphaMC() override;
    void dispose() override {}

protected:
    void attached() override;

private:
    void onClick(reel::Event& e);
    void onRemoved(reel::Event& e);
};

} // namespace links
