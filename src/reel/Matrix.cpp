/*
 * Builds, chains and inverts affine transforms that act on column vectors, so in a product the
 * right-hand matrix applies first.
 */
#include "reel/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace reel {

Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    double cs = 1, sn = 0;
    // Skipping the trigonometry at 0 degrees keeps the scale entries exact.
    if (rotationDeg != 0) {
        double r = rotationDeg * std::numbers::pi / 180.0;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    // (a, b) is where the x axis lands: 90 degrees with scaleX 2 sends (1, 0) to about (0, 2),
    // before translation.
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Matrix Matrix::operator*(const Matrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    if (det == 0) {
        // A collapsed transform maps everything to one point; its inverse sends all to the origin.
        return {0, 0, 0, 0, 0, 0};
    }
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone through the inverted linear part: scale 2 with tx 10 gives ia 0.5 and a
    // new tx of -5.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Matrix::apply(const Rect& r) const {
    // Rotation or a negative scale can make any corner the extreme one, so all four are mapped.
    Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}),
                  apply(Point{r.x, r.bottom()}), apply(Point{r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

} // namespace reel
