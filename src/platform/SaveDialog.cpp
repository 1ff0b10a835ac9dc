#include "platform/SaveDialog.h"

#include "platform/SafePath.h"

namespace platform {

std::string SaveDialog::plainFileName(const std::string& suggested, const std::string& fallback) {
    auto slash = suggested.find_last_of("/\\");
    std::string name = slash == std::string::npos ? suggested : suggested.substr(slash + 1);
    return SafePath::isPlainName(name) ? name : fallback;
}

} // namespace platform
