/*
 * Answers requests for a stable identifier after a configured delay: request() makes sure the id
 * is loaded and queues the callback with its due time, and poll() delivers it.
 */
#include "platform/SimulatedAdvertisingId.h"

#include "platform/StableId.h"

namespace platform {

SimulatedAdvertisingId::SimulatedAdvertisingId(const Clock& clock, std::filesystem::path dataDir,
                                               SimulatedAdIdConfig config)
    : clock_(clock), file_(std::move(dataDir) / "advertising-id"), config_(config) {}

void SimulatedAdvertisingId::initialise() {
    if (config_.supported && id_.empty()) {
        id_ = StableId::loadOrCreate(file_);
    }
}

bool SimulatedAdvertisingId::request(Callback done) {
    if (!config_.supported) {
        return false;
    }
    initialise();
    // The request is still reported as accepted, but its callback is dropped and never runs.
    if (!config_.neverCompletes) {
        pending_.push_back({clock_.nowMs() + config_.latencyMs, std::move(done)});
    }
    return true;
}

void SimulatedAdvertisingId::poll() {
    double now = clock_.nowMs();
    // Due callbacks leave the pending list before any runs, so one that calls request() again
    // cannot invalidate the iteration.
    std::vector<Callback> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (now >= it->dueMs) {
            due.push_back(std::move(it->done));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& done : due) {
        if (done) {
            done(AdvertisingIdResult{id_, config_.limitAdTracking});
        }
    }
}

} // namespace platform
