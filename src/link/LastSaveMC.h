#pragma once

#include "link/Component.h"
#include "reel/Scheduler.h"

#include <memory>

namespace links {

// The final screen's save button: 200 ms after placement the host's `btn_save` saves a picture
// of the stage (with the replay, save, more-games and music buttons left out) through the save
// dialog as "traceImg.jpg".
class LastSaveMC : public Component {
public:
    static constexpr double kLookupMs = 200;

    ~LastSaveMC() override;
    void dispose() override;

    bool saving() const { return saving_; }

protected:
    void placed() override;
    void left() override { dispose(); }

private:
    void lookUp();
    void onSave(reel::Event& e);

    reel::Scheduler::Handle lookup_ = 0;
    std::weak_ptr<reel::DisplayObject> stage_;
    std::weak_ptr<reel::DisplayObject> button_;
    bool saving_ = false;
};

} // namespace links
