#pragma once

#include "reel/Point.h"
#include "reel/Rect.h"

namespace reel {

// A 2 × 3 affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translate · rotate (degrees) · scale, the order every display object composes in.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform after `inner`: (this * inner)(p) = this(inner(p)).
    Matrix operator*(const Matrix& inner) const;
    Matrix inverted() const;
    // A transform that collapses the plane (a scale of 0) has no inverse and covers no area.
    bool invertible() const { return a * d - b * c != 0; }
    // Bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;

    friend bool operator==(const Matrix&, const Matrix&) = default;
};

} // namespace reel
