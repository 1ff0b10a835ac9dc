#pragma once

#include "platform/SaveDialog.h"
#include "platform/Worker.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct DesktopSaveConfig {
    // The desktop's file dialog program, run with "--file-selection --save" when it is
    // installed; empty: never ask, save straight into the pictures folder.
    std::string dialogProgram = "zenity";
    // Where saves go without a dialog (and where the dialog starts); empty: the user's XDG
    // pictures folder.
    std::filesystem::path picturesFolder;
};

// The window host's save dialog. With the dialog program the person picks the place (closing
// the dialog cancels and writes nothing); without it the file goes into the pictures folder
// under a name that replaces nothing already there. Dialog and write both run on the worker.
class DesktopSaveDialog : public SaveDialog {
public:
    DesktopSaveDialog(Worker& worker, DesktopSaveConfig config = {});
    void save(const std::string& suggestedName, std::string bytes, Callback done) override;
    void poll() override {}

    // $XDG_PICTURES_DIR, the user-dirs file's entry, or ~/Pictures.
    static std::filesystem::path picturesFolder();
    // A path that does not exist yet: name, name-1, name-2, ... in folder.
    static std::filesystem::path freshName(const std::filesystem::path& folder,
                                           const std::string& name);
    // Runs the dialog; the chosen path, or nothing when cancelled. Runs on the worker.
    static std::optional<std::string> ask(const std::string& program,
                                          const std::filesystem::path& start, bool& ran);

private:
    Worker& worker_;
    DesktopSaveConfig config_;
};

} // namespace platform
