#pragma once

#include "platform/FileStore.h"

#include <filesystem>
#include <optional>

namespace platform {

// The file places as folders of the data directory: app/, documents/ and user/.
class DirFileStore : public FileStore {
public:
    explicit DirFileStore(std::filesystem::path dataDir);

    std::optional<std::string> read(Place place, std::string_view path) override;
    bool write(Place place, std::string_view path, std::string_view bytes) override;
    bool exists(Place place, std::string_view path) override;
    bool remove(Place place, std::string_view path) override;
    std::vector<std::string> list(Place place, std::string_view folder) override;
    bool probe(Place place, std::string_view path) override;

    std::filesystem::path root(Place place) const;

private:
    std::optional<std::filesystem::path> resolve(Place place, std::string_view path,
                                                 bool allowEmpty = false) const;
    std::filesystem::path dataDir_;
};

} // namespace platform
