#include "framework/Message.h"

#include <cmath>

namespace framework {

std::optional<int> Message::intData() const {
    if (const int* i = std::get_if<int>(&data_)) {
        return *i;
    }
    if (const double* d = std::get_if<double>(&data_); d && std::floor(*d) == *d) {
        return static_cast<int>(*d);
    }
    return std::nullopt;
}

std::optional<bool> Message::boolData() const {
    if (const bool* b = std::get_if<bool>(&data_)) {
        return *b;
    }
    return std::nullopt;
}

} // namespace framework
