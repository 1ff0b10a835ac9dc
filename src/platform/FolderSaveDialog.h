#pragma once

#include "platform/SaveDialog.h"
#include "platform/Worker.h"

#include <filesystem>

namespace platform {

// The headless host's save dialog: saves into one folder (--save-dir) under the suggested name,
// replacing a file of that name. Without a folder every save counts as cancelled.
class FolderSaveDialog : public SaveDialog {
public:
    FolderSaveDialog(Worker& worker, std::filesystem::path folder);
    void save(const std::string& suggestedName, std::string bytes, Callback done) override;
    void poll() override {}

private:
    Worker& worker_;
    std::filesystem::path folder_;
};

} // namespace platform
