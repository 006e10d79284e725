#include "base/ref.h"

#include <cassert>

namespace loom {

Ref::~Ref() = default;

void Ref::retain() {
    assert(refs_ > 0 && "retain on a destroyed object");
    ++refs_;
}

void Ref::release() {
    assert(refs_ > 0 && "release without a reference");
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void ReleasePool::drain() {
    // A destructor may hand more objects to the pool (a node removing its own
    // children); keep going until nothing is left.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

}  // namespace loom
