#include "platform/FolderSaveDialog.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <memory>

namespace platform {

FolderSaveDialog::FolderSaveDialog(Worker& worker, std::filesystem::path folder)
    : worker_(worker), folder_(std::move(folder)) {}

void FolderSaveDialog::save(const std::string& suggestedName, std::string bytes, Callback done) {
    auto outcome = std::make_shared<SaveOutcome>();
    if (folder_.empty()) {
        Log::line("[Save] no save folder given; nothing saved");
        worker_.submit({}, [done = std::move(done), outcome] {
            if (done) {
                done(*outcome);
            }
        });
        return;
    }
    auto target = folder_ / plainFileName(suggestedName);
    worker_.submit(
        [target, bytes = std::move(bytes), outcome] {
            outcome->path = target.string();
            outcome->saved = AtomicFile::write(target, bytes);
            if (!outcome->saved) {
                outcome->error = "cannot write " + target.string();
            }
        },
        [done = std::move(done), outcome] {
            if (outcome->saved) {
                Log::line("[Save] saved ", outcome->path);
            }
            if (done) {
                done(*outcome);
            }
        });
}

} // namespace platform
