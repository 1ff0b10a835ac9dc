#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {

struct SaveOutcome {
    bool saved = false; // false: cancelled or failed; nothing was written
    std::string path;   // where the file went
    std::string error;  // empty when cancelled
};

// Offers a file for saving under a suggested name. The writing happens off the game thread;
// the outcome arrives on the game thread inside poll().
class SaveDialog {
public:
    using Callback = std::function<void(const SaveOutcome&)>;

    virtual ~SaveDialog() = default;
    virtual void save(const std::string& suggestedName, std::string bytes, Callback done) = 0;
    virtual void poll() = 0;

    // The suggested name reduced to a plain file name ("../x/y.jpg" gives "y.jpg"); a name with
    // nothing usable gives fallback.
    static std::string plainFileName(const std::string& suggested,
                                     const std::string& fallback = "picture.jpg");

protected:
    // On the worker: writes the bytes atomically to target and notes the outcome.
    static void writeTo(const std::filesystem::path& target, const std::string& bytes,
                        SaveOutcome& outcome);
    // On the game thread: logs the outcome and hands it to the caller.
    static std::function<void()> report(Callback done, std::shared_ptr<SaveOutcome> outcome);
};

} // namespace platform
