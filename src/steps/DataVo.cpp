/*
 * Keeps the choices in one store that is created on first use, so it is ready however early it is
 * called. Access is not locked.
 */
#include "steps/DataVo.h"

namespace steps {

namespace {
struct Store {
    std::map<std::string, int, std::less<>> data;
    int selectBow = 6;
};
Store& store() {
    static Store s;
    return s;
}
} // namespace

std::map<std::string, int, std::less<>>& DataVo::data() {
    return store().data;
}

std::optional<int> DataVo::get(std::string_view key) {
    auto& d = store().data;
    auto it = d.find(key);
    return it == d.end() ? std::nullopt : std::optional<int>(it->second);
}

void DataVo::set(std::string key, int value) {
    store().data[std::move(key)] = value;
}

int& DataVo::select_bow() {
    return store().selectBow;
}

// Assigns into the existing store, so references from data() and select_bow() stay valid and show
// the reset values.
void DataVo::reset() {
    store() = Store{};
}

} // namespace steps
