#pragma once

#include <string>
#include <vector>

namespace localization {

// The text keys of the promotion client's language files and text service.
class PromotionTextKeys {
public:
    // The key lines of a promotion language file, in file order.
    static std::vector<std::string> fileKeys();

    // The promotion text service's key list; every one of them is looked up.
    static std::vector<std::string> serviceKeys();
};

} // namespace localization
