#include "platform/Log.h"

int main() {
    platform::Log::line("frosty-chef: starting");
    return 0;
}
