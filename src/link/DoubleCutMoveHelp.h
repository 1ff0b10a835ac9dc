#pragma once

#include "reel/Event.h"
#include "reel/Point.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace reel {
class Clip;
class Container;
class DisplayObject;
class Stage;
} // namespace reel

namespace links {

// The trace engine. A path is a row of invisible numbered segments, the traced component's
// children named `mc_<number>`; the player passes the pointer over them in order. Moving onto
// any segment but the expected one breaks the trace (back to idle); moving over anything that is
// not a segment is ignored, so gaps between segments do not matter. The hand, when named, waits
// where the scene put it and follows the pointer from the first move after the trace is armed.
//
// Direction: ascending from the lowest number, unless double-line mode lets a trace start at the
// highest and run down (the first segment touched decides), or the direction lock keeps it as it
// was. Segments are taken in the order of their numbers; a number missing from the row is
// skipped over (with a log line), so a gap in the numbering cannot make a trace impossible.
class DoubleCutMoveHelp {
public:
    using EndFunction = std::function<void()>;

    DoubleCutMoveHelp() = default;
    ~DoubleCutMoveHelp();
    DoubleCutMoveHelp(const DoubleCutMoveHelp&) = delete;
    DoubleCutMoveHelp& operator=(const DoubleCutMoveHelp&) = delete;

    void setIsDoubleLine(bool flag) { doubleLine_ = flag; }
    void setHandName(std::string name) { handName_ = std::move(name); }
    void setSoundName(std::string name) { soundName_ = std::move(name); }
    void setLockDir(bool flag) { lockDir_ = flag; }

    // Starts a trace over the segments of `traced`; `end` runs when it is complete (without
    // one, the traced component's host plays on).
    void setData(reel::Container& traced, EndFunction end = {});
    // Plays the finish sound once, then the end function (or the host plays on).
    void finishHandler();
    // The hand stops following the pointer; the system pointer shows.
    void removeHandler();
    // Stops listening for pointer moves; with stopSound, stops the finish sound; removeHandler().
    void dispose(bool stopSound = false);

    // One pointer move onto the object `under` (what the pointer is over; nullptr for nothing).
    void moveOver(const reel::DisplayObject* under);

    bool listening() const { return listening_; }
    bool ascending() const { return ascending_; }
    int currentIndex() const { return current_; }
    int nextIndex() const { return next_; }
    const std::string& soundName() const { return soundName_; }
    // Stage points a complete trace passes, in order (the centre of each segment).
    std::vector<reel::Point> tracePoints() const;
    // The segment number of a name: the text after its first three characters ("mc_12": 12).
    static int numberOf(const std::string& name);

private:
    void onMove(reel::Event& e);
    std::shared_ptr<reel::DisplayObject> hand() const;
    int step(int number, bool up) const;

    std::weak_ptr<reel::Container> traced_;
    std::weak_ptr<reel::Clip> host_;
    std::weak_ptr<reel::DisplayObject> stage_;
    std::vector<std::string> names_;
    std::vector<int> numbers_; // ascending
    int current_ = -1;
    int next_ = -1;
    bool ascending_ = true;
    bool doubleLine_ = false;
    bool lockDir_ = false;
    bool listening_ = false;
    bool handWaits_ = false; // the hand is to follow from the next pointer move
    std::string handName_;
    std::string soundName_;
    EndFunction end_;
};

} // namespace links
