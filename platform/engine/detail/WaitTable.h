// Predicates of WaitUntil, parked between the construction of the awaited value and the
// start of the wait (the awaited value must stay trivially destructible; see Routine.h).
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace Engine::detail {

class WaitTable {
public:
    uint64_t Park(std::function<bool()> predicate);
    // The predicate for `ticket`, once; null for an unknown ticket.
    std::function<bool()> Take(uint64_t ticket);
    [[nodiscard]] size_t size() const { return parked_.size(); }

private:
    std::unordered_map<uint64_t, std::function<bool()>> parked_;
    uint64_t next_ = 1;
};

} // namespace Engine::detail
