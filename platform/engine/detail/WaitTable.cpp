/*
 * Stores each predicate under a rising ticket number; Take moves it out and erases the entry, so a
 * ticket works once.
 */
#include "platform/engine/detail/WaitTable.h"

namespace Engine::detail {

uint64_t WaitTable::Park(std::function<bool()> predicate)
{
    uint64_t ticket = next_++;
    parked_.emplace(ticket, std::move(predicate));
    return ticket;
}

std::function<bool()> WaitTable::Take(uint64_t ticket)
{
    auto it = parked_.find(ticket);
    if (it == parked_.end())
        return nullptr;
    auto fn = std::move(it->second);
    parked_.erase(it);
    return fn;
}

} // namespace Engine::detail
