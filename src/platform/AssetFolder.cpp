/*
 * Reads a shipped file whole into memory, once SafePath has turned the name into a path under the
 * folder.
 */
#include "platform/AssetFolder.h"

#include "platform/Log.h"
#include "platform/SafePath.h"

#include <fstream>
#include <sstream>

namespace platform {

std::optional<std::string> AssetFolder::read(std::string_view name) const {
    auto path = SafePath::under(folder_, name);
    if (!path) {
        Log::line("[assets] refused the name '", name, "'");
        return std::nullopt;
    }
    // Binary mode keeps the bytes as stored, without line-end translation.
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::line("[assets] cannot read ", path->string());
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace platform
