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
        worker_.submit({}, report(std::move(done), outcome));
        return;
    }
    auto target = folder_ / plainFileName(suggestedName);
    worker_.submit(
        [target, bytes = std::move(bytes), outcome] { writeTo(target, bytes, *outcome); },
        report(std::move(done), outcome));
}

} // namespace platform
