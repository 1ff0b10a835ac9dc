/*
 * Reads a message's data as a whole number or a flag without converting between them: true is no
 * number, and 1 is no flag.
 */
#include "framework/Message.h"

#include "platform/Log.h"

#include <cmath>
#include <limits>

namespace framework {

std::optional<int> Message::intData() const {
    if (const int* i = std::get_if<int>(&data_)) {
        return *i;
    }
    const double* d = std::get_if<double>(&data_);
    if (d == nullptr || std::floor(*d) != *d) {
        return std::nullopt; // no number, a fraction or NaN
    }
    // Tested before the cast, which is undefined for a double beyond int. Infinities pass the
    // floor test and are refused here.
    if (*d < static_cast<double>(std::numeric_limits<int>::min()) ||
        *d > static_cast<double>(std::numeric_limits<int>::max())) {
        platform::Log::line("[steps] ", name(), ": the number ", *d,
                            " is no whole number of the int range; taken as none");
        return std::nullopt;
    }
    return static_cast<int>(*d);
}

std::optional<bool> Message::boolData() const {
    if (const bool* b = std::get_if<bool>(&data_)) {
        return *b;
    }
    return std::nullopt;
}

} // namespace framework
