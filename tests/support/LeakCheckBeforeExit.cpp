// In every test binary: the leak check of a sanitized build runs when the last test has
// finished, while the threads of the libraries under test (the GL driver's above all) are idle,
// instead of at exit, where it can race them being torn down (its own thread then crashes, and
// the binary fails after every test passed).
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define FROSTY_LEAK_CHECK 1
#endif

namespace {

class LeakCheckBeforeExit : public ::testing::Environment {
public:
    void TearDown() override {
#ifdef FROSTY_LEAK_CHECK
        __lsan_do_leak_check(); // reports and fails as at exit; at exit it is not run again
#endif
    }
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new LeakCheckBeforeExit);

} // namespace
