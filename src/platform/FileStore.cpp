#include "platform/FileStore.h"

#include "platform/Log.h"
#include "platform/PrefixedText.h"

namespace platform {

std::optional<std::string> FileStore::readText(Place place, std::string_view path) {
    auto bytes = read(place, path);
    if (!bytes) {
        return std::nullopt;
    }
    auto text = PrefixedText::decode(*bytes);
    if (!text) {
        Log::line("[Files] unreadable text file ", path);
    }
    return text;
}

bool FileStore::writeText(Place place, std::string_view path, std::string_view text) {
    auto bytes = PrefixedText::encode(text);
    if (!bytes) {
        Log::line("[Files] text of ", text.size(), " bytes is too long for ", path,
                  " (at most 65535); nothing written");
        return false;
    }
    return write(place, path, *bytes);
}

} // namespace platform
