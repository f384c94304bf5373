// Slot table behind the physics handles: stable indices, a generation per slot that moves
// on when the slot's object dies, and a free list. Internal to the physics layer.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine::PhysicsDetail {

template <typename T> class SlotPool {
public:
    // Returns the index of a fresh slot; its value is default-constructed.
    uint32_t Acquire()
    {
        if (!free_.empty()) {
            const uint32_t index = free_.back();
            free_.pop_back();
            slots_[index].live = true;
            return index;
        }
        slots_.push_back(Slot {});
        slots_.back().live = true;
        return static_cast<uint32_t>(slots_.size() - 1);
    }

    // Makes every handle to the slot stale; the slot stays reserved until Free, so an
    // object whose teardown is deferred keeps its index.
    void Retire(uint32_t index)
    {
        Slot& slot = slots_[index];
        if (!slot.live)
            return;
        slot.live = false;
        if (++slot.generation == 0)
            slot.generation = 1;
    }

    void Free(uint32_t index)
    {
        Retire(index);
        slots_[index].value = T {};
        free_.push_back(index);
    }

    [[nodiscard]] T* Find(uint32_t index, uint32_t generation)
    {
        if (index >= slots_.size() || !slots_[index].live || slots_[index].generation != generation)
            return nullptr;
        return &slots_[index].value;
    }
    [[nodiscard]] const T* Find(uint32_t index, uint32_t generation) const
    {
        return const_cast<SlotPool*>(this)->Find(index, generation);
    }

    // Raw access by index, live or not; for indices the world stored itself.
    [[nodiscard]] T& At(uint32_t index) { return slots_[index].value; }
    [[nodiscard]] const T& At(uint32_t index) const { return slots_[index].value; }
    [[nodiscard]] bool IsLive(uint32_t index) const { return index < slots_.size() && slots_[index].live; }
    [[nodiscard]] uint32_t Generation(uint32_t index) const { return slots_[index].generation; }
    [[nodiscard]] uint32_t Size() const { return static_cast<uint32_t>(slots_.size()); }

private:
    struct Slot {
        T value {};
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

} // namespace Engine::PhysicsDetail
