#pragma once

#include <utility>

namespace loom::detail {

// Constructs an action and hands it to the release pool, as every act:: factory does.
template <typename T, typename... Args>
T* pooled(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

}  // namespace loom::detail
