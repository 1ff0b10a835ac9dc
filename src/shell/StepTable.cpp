#include "shell/StepTable.h"

#include "steps/DataVo.h"
#include "steps/GameStep_null.h"
#include "steps/PlaceholderStep.h"

#include <string>

namespace shell {

namespace {

// A step class whose own step is not built yet: a stand-in under the class's name.
framework::StepClass standIn(const std::string& name) {
    return {name, [name] { return std::make_unique<steps::PlaceholderStep>(name); }};
}

} // namespace

std::vector<framework::StepClass> StepTable::build() {
    std::vector<framework::StepClass> table;
    table.push_back(standIn("HomeStep"));
    table.push_back(standIn("GameStep1"));
    for (int i = 2; i <= 20; ++i) {
        table.push_back(framework::StepClass::of<steps::GameStep_null>("GameStep_null"));
    }
    table.push_back(standIn("GameStep0"));
    table.push_back(standIn("GameStep1"));
    for (int i = 2; i <= 9; ++i) {
        table.push_back(standIn("GameStep" + std::to_string(i)));
    }
    table.push_back(standIn("EndStep"));
    return table;
}

void StepTable::writeInitialChoices() {
    const std::pair<const char*, int> initial[] = {
        {"par0", 3},    {"par1", 3},    {"par2", 3},    {"par3", 2},    {"par4", 4},
        {"par5", 3},    {"par6", 3},    {"par7", 2},    {"par8", 3},    {"dress1_", 1},
        {"dress2_", 1}, {"dress3_", 1}, {"dress4_", 1}, {"dress5_", 1},
    };
    for (const auto& [key, value] : initial) {
        steps::DataVo::set(key, value);
    }
}

} // namespace shell
