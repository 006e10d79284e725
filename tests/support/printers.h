/*
 * Gives GoogleTest a PrintTo() for each value type; it finds them by argument lookup, so they must
 * stay in the types' own namespace.
 */
#pragma once

// Readable failure messages for the engine's value types.
#include <ostream>

#include "base/geometry.h"

namespace loom {

inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "[" << r.origin.x << ", " << r.origin.y << " " << r.size.width << " x " << r.size.height
        << "]";
}
// A channel held in a byte would print as a character, 65 as A, so int{} makes it a number.
inline void PrintTo(const Color3B& c, std::ostream* os) {
    *os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "rgba(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

}  // namespace loom
