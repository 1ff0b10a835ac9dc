#include "platform/DirFileStore.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/SafePath.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

DirFileStore::DirFileStore(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

std::filesystem::path DirFileStore::root(Place place) const {
    switch (place) {
    case Place::App:
        return dataDir_ / "app";
    case Place::Documents:
        return dataDir_ / "documents";
    case Place::User:
        return dataDir_ / "user";
    }
    return dataDir_ / "app";
}

std::optional<std::filesystem::path> DirFileStore::resolve(Place place, std::string_view path,
                                                           bool allowEmpty) const {
    auto full = SafePath::under(root(place), path, allowEmpty);
    if (!full) {
        Log::line("[Files] path refused: \"", std::string(path.substr(0, 200)), "\"");
    }
    return full;
}

std::optional<std::string> DirFileStore::read(Place place, std::string_view path) {
    auto full = resolve(place, path);
    if (!full) {
        return std::nullopt;
    }
    return AtomicFile::read(*full);
}

bool DirFileStore::write(Place place, std::string_view path, std::string_view bytes) {
    auto full = resolve(place, path);
    return full && AtomicFile::write(*full, bytes);
}

bool DirFileStore::exists(Place place, std::string_view path) {
    auto full = resolve(place, path, true);
    std::error_code ec;
    return full && std::filesystem::exists(*full, ec);
}

bool DirFileStore::remove(Place place, std::string_view path) {
    auto full = resolve(place, path);
    if (!full) {
        return false;
    }
    std::error_code ec;
    std::filesystem::remove_all(*full, ec);
    if (ec) {
        Log::line("[Files] cannot remove ", full->string(), ": ", ec.message());
        return false;
    }
    return true;
}

std::vector<std::string> DirFileStore::list(Place place, std::string_view folder) {
    std::vector<std::string> names;
    auto full = resolve(place, folder, true);
    std::error_code ec;
    if (!full || !std::filesystem::is_directory(*full, ec)) {
        return names;
    }
    for (auto it = std::filesystem::directory_iterator(*full, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        auto name = it->path().filename().string();
        if (name.ends_with(".writing")) {
            continue;
        }
        std::error_code dec;
        names.push_back(it->is_directory(dec) ? name + "/" : name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool DirFileStore::probe(Place place, std::string_view path) {
    auto full = resolve(place, path);
    if (!full) {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(full->parent_path(), ec);
    int fd = ::open(full->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    return ::close(fd) == 0;
}

} // namespace platform
