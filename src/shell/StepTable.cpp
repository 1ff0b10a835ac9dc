/*
 * Lays out the game's step order and the starting choices. A step's place in the table is its
 * index, so inserting or removing an entry shifts all the later ones. The choices go into DataVo,
 * from which the scenes read their frames.
 */
#include "shell/StepTable.h"

#include "steps/DataVo.h"
#include "steps/EndStep.h"
#include "steps/GameStep0.h"
#include "steps/GameStep1.h"
#include "steps/GameStep2.h"
#include "steps/GameStep3.h"
#include "steps/GameStep4.h"
#include "steps/GameStep5.h"
#include "steps/GameStep6.h"
#include "steps/GameStep7.h"
#include "steps/GameStep8.h"
#include "steps/GameStep9.h"
#include "steps/GameStep_null.h"
#include "steps/HomeStep.h"

#include <string>

namespace shell {

namespace {
using framework::StepClass;
} // namespace

std::vector<framework::StepClass> StepTable::build() {
    std::vector<StepClass> table;
    table.push_back(StepClass::of<steps::HomeStep>("HomeStep"));
    table.push_back(StepClass::of<steps::GameStep1>("GameStep1"));
    // Nineteen entries fill indices 2 to 20. With HomeStep at 0 and GameStep1 at 1, this puts
    // GameStep0 at 21, GameStep9 at 30 and EndStep at 31.
    for (int i = 2; i <= 20; ++i) {
        table.push_back(StepClass::of<steps::GameStep_null>("GameStep_null"));
    }
    table.push_back(StepClass::of<steps::GameStep0>("GameStep0"));
    // GameStep1 stands in the table twice, at index 1 and here at 22, so its name alone does not
    // tell which place is meant.
    table.push_back(StepClass::of<steps::GameStep1>("GameStep1"));
    table.push_back(StepClass::of<steps::GameStep2>("GameStep2"));
    table.push_back(StepClass::of<steps::GameStep3>("GameStep3"));
    table.push_back(StepClass::of<steps::GameStep4>("GameStep4"));
    table.push_back(StepClass::of<steps::GameStep5>("GameStep5"));
    table.push_back(StepClass::of<steps::GameStep6>("GameStep6"));
    table.push_back(StepClass::of<steps::GameStep7>("GameStep7"));
    table.push_back(StepClass::of<steps::GameStep8>("GameStep8"));
    table.push_back(StepClass::of<steps::GameStep9>("GameStep9"));
    table.push_back(StepClass::of<steps::EndStep>("EndStep"));
    return table;
}

// Each set() replaces what the key holds, so a call after the player has chosen would undo those
// choices. Keys not listed here, such as index1, keep their state.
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
