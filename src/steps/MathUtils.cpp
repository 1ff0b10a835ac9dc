/*
 * Gives a uniform random number in a range, from an engine seeded anew on each call.
 */
#include "steps/MathUtils.h"

#include <random>

namespace steps {

double MathUtils::getBetween(double start, double end) {
    std::random_device device;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::minstd_rand engine(device());
    // A draw of 0.25 between 10 and 20 gives 12.5.
    return start + (end - start) * unit(engine);
}

} // namespace steps
