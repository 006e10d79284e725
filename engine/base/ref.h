#pragma once

#include "base/result.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace loom {

// Intrusive reference count. Objects start with one reference owned by whoever
// created them; a create… factory hands that reference to the release pool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Hands one reference to the release pool, which releases it at the end of the tick.
    Ref* autorelease();
    uint32_t referenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    uint32_t refs_ = 1;
};

// Owning handle: retains on copy, releases on destruction.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// Releases every pooled reference once per tick, after drawing.
class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Ref* object);
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Shared construction for create… factories: the object is pooled when `init`
// returns true, destroyed otherwise.
//   return loom::makePooled(new Ship(), [&](Ship& s) { return s.initWithKind(kind); });
template <typename T, typename Init>
T* makePooled(T* object, Init&& init) {
    if (!init(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same for a set-up that says why it failed: the object, pooled, or the reason.
//   return loom::buildPooled(new Ship(), [&](Ship& s) { return s.setUp(kind); });
template <typename T, typename SetUp>
Result<T*> buildPooled(T* object, SetUp&& setUp) {
    if (Result<void> ready = setUp(*object); !ready) {
        object->release();
        return Result<T*>::failure(ready.error());
    }
    object->autorelease();
    return object;
}

}  // namespace loom
