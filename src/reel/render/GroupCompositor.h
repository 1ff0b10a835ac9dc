#pragma once

#include "reel/render/CompositePlan.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

namespace reel {
class DisplayObject;
}

namespace reel::render {

class Raster;
class RasterCache;

// Puts changing layered groups (a sauce spreading under its dome, frost rubbed away) together on
// a thread of its own, from the rasters of their parts: the frame that changes a group shows
// its last picture, and a frame soon after takes the new one (RasterCache::keepGroup). One job
// per group is in flight at a time; a group that goes on changing is put together again, at its
// state of then, once the last one is taken.
class GroupCompositor {
public:
    GroupCompositor() = default;
    ~GroupCompositor();
    GroupCompositor(const GroupCompositor&) = delete;
    GroupCompositor& operator=(const GroupCompositor&) = delete;

    // Whether a job for the group is in flight (handed in and not yet collected).
    bool busy(const DisplayObject& group) const { return busy_.contains(&group); }
    // Hands in the group at `signature` (RasterCache::steady's); the parts' rasters must keep
    // their pixels until it is done.
    void submit(const DisplayObject& group, std::uint64_t signature, CompositePlan plan);
    // Gives the cache the pictures finished since the last call, for groups that still exist.
    // On the game thread, before a frame is flattened.
    void collect(RasterCache& cache);
    // Waits until every job handed in is finished (not yet collected).
    void wait();

private:
    struct Job {
        const DisplayObject* key = nullptr;
        std::weak_ptr<const DisplayObject> guard;
        std::uint64_t signature = 0;
        CompositePlan plan;
        std::shared_ptr<Raster> picture;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<Job> finished_;
    bool working_ = false;
    bool stop_ = false;
    std::thread thread_;                            // started with the first job
    std::unordered_set<const DisplayObject*> busy_; // game thread only
};

} // namespace reel::render
