/*
 * Keeps the registered root in one function-local static pointer, null at first.
 */
#include "framework/GameRoot.h"

namespace framework {

namespace {
GameRoot*& slot() {
    static GameRoot* root = nullptr;
    return root;
}
} // namespace

GameRoot* GameRoot::instance() {
    return slot();
}

void GameRoot::registerInstance(GameRoot* root) {
    slot() = root;
}

void GameRoot::unregisterInstance(GameRoot* root) {
    // A root that was replaced meanwhile must not clear its successor.
    if (slot() == root) {
        slot() = nullptr;
    }
}

} // namespace framework
