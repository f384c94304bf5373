// The bus's channel map: one slot per NotifyType value in a flat array (a post looks
// its channel up by index), and an ordered map for values outside the enum. A channel
// has an entry exactly when its slot holds a list.
#pragma once

#include "framework/core/NotifyType.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>

namespace TernFramework::Core::detail {

template <class List> class ChannelTable {
public:
    using Slot = std::shared_ptr<const List>;

    // The channel's list, or null when it has no entry.
    [[nodiscard]] const Slot* find(NotifyType type) const
    {
        if (const Slot* slot = Fixed(type))
            return *slot ? slot : nullptr;
        auto it = others_.find(static_cast<int32_t>(type));
        return it == others_.end() ? nullptr : &it->second;
    }
    // The channel's slot, for storing a new list; never store an empty pointer.
    [[nodiscard]] Slot& slot(NotifyType type)
    {
        if (Slot* s = Fixed(type))
            return *s;
        return others_[static_cast<int32_t>(type)];
    }
    void erase(NotifyType type)
    {
        if (Slot* s = Fixed(type))
            s->reset();
        else
            others_.erase(static_cast<int32_t>(type));
    }
    [[nodiscard]] size_t count(NotifyType type) const { return find(type) ? 1 : 0; }
    void clear()
    {
        for (auto& s : fixed_)
            s.reset();
        others_.clear();
    }

private:
    [[nodiscard]] Slot* Fixed(NotifyType type)
    {
        const auto index = static_cast<int32_t>(type);
        return index >= 0 && index < NotifyTypeCount ? &fixed_[static_cast<size_t>(index)] : nullptr;
    }
    [[nodiscard]] const Slot* Fixed(NotifyType type) const
    {
        const auto index = static_cast<int32_t>(type);
        return index >= 0 && index < NotifyTypeCount ? &fixed_[static_cast<size_t>(index)] : nullptr;
    }

    std::array<Slot, NotifyTypeCount> fixed_ {};
    std::map<int32_t, Slot> others_;
};

} // namespace TernFramework::Core::detail
