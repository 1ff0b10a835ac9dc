#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace localization {

// The text keys of the game's language files and of the game's text service.
class GameTextKeys {
public:
    // Every key line of a game language file, in file order. IDS_TR_NEW is written twice
    // (the later line is the one that counts).
    static std::vector<std::string> fileKeys();

    // The text service's key list: IDS_TR_GAMENAME and IDS_TR_BONUS, which no file defines,
    // then each file key once, in file order.
    static std::vector<std::string> serviceKeys();

    // The keys the game's own code looks up.
    static std::vector<std::string> lookedUpKeys();

    // The texts the rating prompt shows; the files hold them starting in lower case.
    static std::vector<std::string> ratingKeys();
};

} // namespace localization
