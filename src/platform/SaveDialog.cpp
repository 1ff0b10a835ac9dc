/*
 * Covers the steps of a save that do not depend on how the target is chosen. writeTo fills the
 * shared outcome on the worker, and the closure made by report reads it later on the game thread,
 * so that closure must not run before the write has ended.
 */
#include "platform/SaveDialog.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/SafePath.h"

namespace platform {

std::string SaveDialog::plainFileName(const std::string& suggested, const std::string& fallback) {
    // Both kinds of slash separate, so "a\b/c.jpg" gives "c.jpg".
    auto slash = suggested.find_last_of("/\\");
    std::string name = slash == std::string::npos ? suggested : suggested.substr(slash + 1);
    return SafePath::isPlainName(name) ? name : fallback;
}

void SaveDialog::writeTo(const std::filesystem::path& target, const std::string& bytes,
                         SaveOutcome& outcome) {
    outcome.path = target.string();
    outcome.saved = AtomicFile::write(target, bytes);
    if (!outcome.saved) {
        outcome.error = "cannot write " + target.string();
    }
}

std::function<void()> SaveDialog::report(Callback done, std::shared_ptr<SaveOutcome> outcome) {
    return [done = std::move(done), outcome = std::move(outcome)] {
        if (outcome->saved) {
            Log::line("[Save] saved ", outcome->path);
        } else if (!outcome->error.empty()) {
            // An unsaved outcome without error text counts as cancelled.
            Log::line("[Save] ", outcome->error);
        } else {
            Log::line("[Save] cancelled");
        }
        if (done) {
            done(*outcome);
        }
    };
}

} // namespace platform
