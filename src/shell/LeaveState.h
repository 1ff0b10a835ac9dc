#pragma once

namespace shell {

// What the root reads of the leave and resume dialog: whether its resume panel is open and
// whether the application is in the background. The dialog implements it.
class LeaveState {
public:
    virtual ~LeaveState() = default;
    virtual bool resumeOn() const = 0;
    virtual bool backgroundMode() const = 0;
};

} // namespace shell
