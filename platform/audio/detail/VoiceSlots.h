// Slot table behind every device's voice ids: a freed slot is reused with its generation
// bumped, so ids of destroyed voices never reach the new occupant.
#pragma once

#include "platform/audio/VoiceId.h"

#include <optional>
#include <utility>
#include <vector>

namespace Engine::detail {

template <class T> class VoiceSlots {
public:
    [[nodiscard]] VoiceId Create(T value)
    {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back(Slot {});
        }
        Slot& slot = slots_[index];
        slot.value.emplace(std::move(value));
        ++live_;
        return VoiceId { index, slot.generation };
    }

    // Removes the voice and hands its state back for clean-up; empty for a stale id.
    std::optional<T> Take(VoiceId id)
    {
        Slot* slot = Live(id);
        if (!slot)
            return std::nullopt;
        std::optional<T> out = std::move(slot->value);
        slot->value.reset();
        if (++slot->generation == 0)
            slot->generation = 1; // 0 stays the null id
        free_.push_back(id.index);
        --live_;
        return out;
    }

    [[nodiscard]] T* Find(VoiceId id)
    {
        Slot* slot = Live(id);
        return slot ? &*slot->value : nullptr;
    }
    [[nodiscard]] const T* Find(VoiceId id) const { return const_cast<VoiceSlots*>(this)->Find(id); }

    template <class F> void ForEach(F&& f)
    {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value)
                f(VoiceId { i, slots_[i].generation }, *slots_[i].value);
    }

    [[nodiscard]] size_t Count() const { return live_; }

private:
    struct Slot {
        uint32_t generation = 1;
        std::optional<T> value;
    };

    Slot* Live(VoiceId id)
    {
        if (id.IsNull() || id.index >= slots_.size())
            return nullptr;
        Slot& slot = slots_[id.index];
        return slot.value && slot.generation == id.generation ? &slot : nullptr;
    }

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

} // namespace Engine::detail
