#pragma once

namespace steps {

// Small arithmetic the effects share.
class MathUtils {
public:
    // Radians to degrees.
    static double deg(double qrad) { return qrad * 57.29578; }
    // A random number from start (included) towards end (excluded).
    static double getBetween(double start, double end);
};

} // namespace steps
