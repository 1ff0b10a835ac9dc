/*
 * Makes random version 4 UUIDs and keeps one per file. loadOrCreate() trusts a stored text only if
 * isValid() accepts it, and otherwise replaces the file with a fresh result of random().
 */
#include "platform/StableId.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <random>

namespace platform {

std::string StableId::random() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        int v = nibble(device);
        if (i == 12) {
            v = 4; // version 4: random
        } else if (i == 16) {
            // Keeps two random bits and sets the top two to binary 10, so the digit is 8, 9, a or
            // b: 13 becomes 8 | 1 = 9.
            v = 8 | (v & 3); // the RFC variant
        }
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            id.push_back('-');
        }
        id.push_back(kHex[v]);
    }
    return id;
}

bool StableId::isValid(const std::string& id) {
    if (id.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < id.size(); ++i) {
        // These are positions in the finished text. random() counts digits alone, so its dash
        // before digit 12 stands at 13, after one earlier dash.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = id[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string StableId::loadOrCreate(const std::filesystem::path& file) {
    if (auto text = AtomicFile::read(file)) {
        std::string id = *text;
        // The line end written below is stripped here, as is a Windows one; other stray characters
        // make the text invalid.
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) {
            id.pop_back();
        }
        if (isValid(id)) {
            return id;
        }
        Log::line("[Device] damaged identifier file ", file.string(), "; making a new one");
    }
    std::string id = random();
    AtomicFile::write(file, id + "\n");
    return id;
}

} // namespace platform
