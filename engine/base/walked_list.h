#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace loom {

// Where a WalkedList keeps its items. Inline keeps them side by side, for lists walked far
// more often than anything points into them. Stay gives each item an address of its own,
// for lists that an index points into.
enum class ItemAddresses { Inline, Stay };

// A list that may change while it is walked. During a walk an added item queues and joins
// the list, in order, when the outermost walk ends; a removed item is only marked, and every
// walk and read skips it from then on. One sweep drops the marks: after the outermost walk,
// or on sweep() outside a walk, so that a burst of removals costs one pass, not one each.
//
// A Handle (or a reference to an item) is valid until its item is swept, and within a walk
// in any case. careful: with Inline addresses an add or a sweep outside a walk, or the
// join at a walk's end, may move every item and so invalidate every handle.
template <typename T, ItemAddresses kAddresses = ItemAddresses::Inline>
class WalkedList {
    struct Slot {
        template <typename... Args>
        explicit Slot(std::in_place_t, Args&&... args) : item{std::forward<Args>(args)...} {}
        bool marked = false;  // first: a walk that skips it reads one cache line
        T item;
    };
    static constexpr bool kStay = kAddresses == ItemAddresses::Stay;
    using Stored = std::conditional_t<kStay, Slot*, Slot>;
    using Slots = std::vector<Stored>;

    // With Stay addresses, slots come from chunks in the order they are made, so that a walk
    // reads memory mostly in order; a swept slot's place is taken by the next one made.
    class SlotPool {
    public:
        SlotPool() = default;
        SlotPool(const SlotPool&) = delete;
        SlotPool& operator=(const SlotPool&) = delete;

        template <typename... Args>
        Slot* make(Args&&... args) {
            void* place = nullptr;
            if (!free_.empty()) {
                place = free_.back();
                free_.pop_back();
            } else {
                if (chunks_.empty() || used_ == kChunkSlots) {
                    chunks_.push_back(std::make_unique<Place[]>(kChunkSlots));
                    used_ = 0;
                }
                place = &chunks_.back()[used_++];
            }
            return new (place) Slot(std::in_place, std::forward<Args>(args)...);
        }
        void destroy(Slot* slot) {
            slot->~Slot();
            free_.push_back(slot);
        }

    private:
        static constexpr size_t kChunkSlots = 256;
        struct Place {
            alignas(Slot) std::byte bytes[sizeof(Slot)];
        };
        std::vector<std::unique_ptr<Place[]>> chunks_;
        size_t used_ = 0;  // places taken in the last chunk
        std::vector<void*> free_;
    };

    static Slot& slotOf(Stored& stored) {
        if constexpr (kStay) {
            return *stored;
        } else {
            return stored;
        }
    }
    static const Slot& slotOf(const Stored& stored) {
        if constexpr (kStay) {
            return *stored;
        } else {
            return stored;
        }
    }

public:
    class Handle {
    public:
        Handle() = default;
        T& operator*() const { return slot_->item; }
        T* operator->() const { return &slot_->item; }
        explicit operator bool() const { return slot_ != nullptr; }
        bool isRemoved() const { return slot_->marked; }
        bool operator==(const Handle&) const = default;

    private:
        friend class WalkedList;
        explicit Handle(Slot* slot) : slot_(slot) {}
        Slot* slot_ = nullptr;
    };

    // The unmarked items, listed then queued, in order.
    template <bool Const>
    class BasicIterator {
        using List = std::conditional_t<Const, const WalkedList, WalkedList>;
        using Place = std::conditional_t<Const, const Stored*, Stored*>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const T&, T&>;
        using pointer = std::conditional_t<Const, const T*, T*>;

        BasicIterator() = default;
        reference operator*() const { return current().item; }
        pointer operator->() const { return &current().item; }
        BasicIterator& operator++() {
            ++at_;
            skipMarks();
            return *this;
        }
        BasicIterator operator++(int) {
            BasicIterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const BasicIterator& other) const { return at_ == other.at_; }

    private:
        friend class WalkedList;
        // From the first listed item; end() is the place past the last queued one.
        explicit BasicIterator(List* list)
            : at_(list->slots_.data()),
              end_(list->slots_.data() + list->slots_.size()),
              queued_(list->queued_.data()),
              queuedEnd_(list->queued_.data() + list->queued_.size()) {
            skipMarks();
        }
        explicit BasicIterator(Place end) : at_(end) {}
        auto& current() const { return slotOf(*at_); }
        void skipMarks() {
            for (;;) {
                if (at_ == end_) {
                    if (queued_ == queuedEnd_) {
                        at_ = queuedEnd_;  // the place end() holds
                        return;
                    }
                    at_ = std::exchange(queued_, queuedEnd_);
                    end_ = queuedEnd_;
                }
                if (!current().marked) return;
                ++at_;
            }
        }
        Place at_ = nullptr;
        Place end_ = nullptr;
        Place queued_ = nullptr;
        Place queuedEnd_ = nullptr;
    };
    using Iterator = BasicIterator<false>;
    using ConstIterator = BasicIterator<true>;

    // Keeps a walk open for its lifetime without visiting: adds queue, marks stay.
    class Walk {
    public:
        explicit Walk(WalkedList& list) : list_(list) { ++list_.depth_; }
        ~Walk() {
            if (--list_.depth_ == 0) {
                list_.join();
                list_.sweep();
            }
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        WalkedList& list_;
    };

    WalkedList() = default;
    WalkedList(const WalkedList&) = delete;
    WalkedList& operator=(const WalkedList&) = delete;
    ~WalkedList() {
        if constexpr (kStay) {
            for (Slots* slots : {&slots_, &queued_}) {
                for (Slot* slot : *slots) pool_.destroy(slot);
            }
        }
    }

    // Appends at once, or when the outermost walk ends if one is open.
    Handle add(T item) { return emplace(std::move(item)); }
    template <typename... Args>
    Handle emplace(Args&&... args) {
        Slots& into = depth_ > 0 ? queued_ : slots_;
        if constexpr (kStay) {
            into.push_back(pool_.make(std::forward<Args>(args)...));
        } else {
            into.emplace_back(std::in_place, std::forward<Args>(args)...);
        }
        ++live_;
        return Handle(&slotOf(into.back()));
    }

    // Marks the item: walks and reads skip it, the next sweep drops it.
    void remove(Handle handle) {
        if (!handle || handle.slot_->marked) return;
        handle.slot_->marked = true;
        --live_;
        hasMarks_ = true;
    }
    Handle handleOf(Iterator it) { return Handle(&it.current()); }

    // Marks every unmarked item for which `match(item)` holds (a walk over the whole list).
    template <typename Match>
    void removeIf(Match match) {
        for (Slots* slots : {&slots_, &queued_}) {
            for (Stored& stored : *slots) {
                Slot& slot = slotOf(stored);
                if (!slot.marked && match(slot.item)) remove(Handle(&slot));
            }
        }
    }

    // Marks the first unmarked item equal to `item`; false when there is none.
    bool removeFirst(const T& item) {
        for (Iterator it = begin(); it != end(); ++it) {
            if (*it == item) {
                remove(handleOf(it));
                return true;
            }
        }
        return false;
    }

    void clear() {
        removeIf([](const T&) { return true; });
    }

    // Calls visit(handle) for each unmarked item listed when the walk starts, in order.
    // Items added meanwhile wait for the walk to end; items removed meanwhile are skipped.
    template <typename Visit>
    void walk(Visit visit) {
        Walk open(*this);
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i) {
            Slot& slot = slotOf(slots_[i]);
            if (!slot.marked) visit(Handle(&slot));
        }
    }

    // As walk(), then the items added meanwhile, until none are left: what the walk adds is
    // walked in the same pass. Only for the outermost walk of a list with Stay addresses.
    template <typename Visit>
    void walkWithJoiners(Visit visit) {
        static_assert(kStay, "joining during a walk moves Inline items under the visitor");
        Walk open(*this);
        for (size_t from = 0; from < slots_.size() || !queued_.empty();) {
            join();
            const size_t count = slots_.size();
            for (size_t i = from; i < count; ++i) {
                Slot& slot = slotOf(slots_[i]);
                if (!slot.marked) visit(Handle(&slot));
            }
            from = count;
        }
    }

    // Drops the marked items now; inside a walk it waits for the walk's end.
    void sweep() {
        if (depth_ > 0 || !hasMarks_) return;
        hasMarks_ = false;
        std::erase_if(slots_, [this](Stored& stored) { return drop(stored); });
    }

    bool isWalking() const { return depth_ > 0; }
    // Unmarked items, queued ones included.
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(queued_.data() + queued_.size()); }
    ConstIterator begin() const { return ConstIterator(this); }
    ConstIterator end() const { return ConstIterator(queued_.data() + queued_.size()); }

private:
    void join() {
        for (Stored& stored : queued_) {
            if (!drop(stored)) slots_.push_back(std::move(stored));
        }
        queued_.clear();
    }
    // True, and the slot gone, for a marked slot.
    bool drop(Stored& stored) {
        if (!slotOf(stored).marked) return false;
        if constexpr (kStay) pool_.destroy(stored);
        return true;
    }

    Slots slots_;
    int depth_ = 0;
    bool hasMarks_ = false;
    size_t live_ = 0;
    Slots queued_;  // added during a walk
    [[no_unique_address]] std::conditional_t<kStay, SlotPool, std::monostate> pool_;
};

template <typename T>
using StableWalkedList = WalkedList<T, ItemAddresses::Stay>;

}  // namespace loom
