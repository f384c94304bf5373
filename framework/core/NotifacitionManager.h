// The notification bus: posts on a channel call every observer of that channel at once,
// in registration order, before Post returns.
//
// Lifetime rule, built once here: a channel's stored observer list is immutable and is
// replaced by a new list on every add or remove. A dispatch holds the list it found as
// its snapshot, so observers added or removed during a dispatch take effect from the
// next post, and the snapshot costs a reference count, not a copy. Observers whose
// engine object was destroyed are skipped, and dropped from the channel afterwards.
//
// An observer's exception stops the dispatch and reaches the poster as an
// EventDispatchError carrying the original as its nested exception; that event is not
// returned to the pool. Main thread only.
#pragma once

#include "framework/core/EventListenerDelegate.h"
#include "framework/core/NotifyEvent.h"
#include "framework/core/NotifyType.h"
#include "framework/core/RefPool.h"
#include "framework/core/detail/ChannelTable.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Object;
class Asset;
} // namespace Engine

namespace TernFramework::Core {

// "Error dispatching event<channel>: <message> <where>"; the caught exception is the
// nested one (std::rethrow_if_nested, or cause()).
class EventDispatchError : public std::runtime_error, public std::nested_exception {
public:
    // Construct inside the catch handler of the observer's exception.
    explicit EventDispatchError(const std::string& message)
        : std::runtime_error(message)
    {
    }
    [[nodiscard]] std::exception_ptr cause() const { return nested_ptr(); }
};

class NotifacitionManager {
public:
    using ObserverList = std::vector<EventListenerDelegate>;

    static constexpr int32_t EventPoolLimit = 100;

    static inline std::unique_ptr<NotifacitionManager> instance;

    RefPool eventPool { EventPoolLimit };
    // Channel -> its current observer list; a channel without observers has no entry.
    detail::ChannelTable<ObserverList> notifications;

    // Creates the bus on first call (the event kit does, at framework start). All other
    // operations need it: before that they log an error and do nothing.
    static NotifacitionManager& getInstance();

    [[nodiscard]] static std::shared_ptr<NotifyEvent> AllocateEvent();
    static void FreeEvent(std::shared_ptr<NotifyEvent> evt);
    [[nodiscard]] static std::string GetRefPool();

    static void Post(std::shared_ptr<NotifyEvent> evt);
    static void Post(NotifyType type, NotifySender sender);
    static void Post(NotifyType type, std::string_view _Cmd);
    static void Post(NotifyType type, Engine::Object* _obj);
    static void Post(NotifyType type, std::shared_ptr<Engine::Asset> _obj);
    static void Post(NotifyType type, std::string_view _Cmd, Engine::Object* _obj);
    static void Post(NotifyType type, std::string_view _Cmd, std::shared_ptr<Engine::Asset> _obj);
    static void Post(NotifyType type, NotifySender sender, std::string_view _Cmd);
    static void Post(NotifyType type, NotifySender sender, std::string_view _Cmd, int32_t _params_int);
    static void Post(NotifyType type, NotifySender sender, std::string_view _Cmd, float _params_f);
    static void Post(NotifyType type, NotifySender sender, std::string_view _Cmd, int32_t _params_i, float _params_f);
    static void Post(NotifyType type, NotifySender sender, std::string_view _Cmd, int32_t _params_i, float _params_f,
        Engine::Object* obj);
    static void Post(NotifyType type, NotifySender sender, std::string_view _Cmd, int32_t _params_i, float _params_f,
        std::string_view _obj);

    // No duplicate check: added twice, called twice.
    static void AddObserver(NotifyType type, const EventListenerDelegate& listener);
    // Removes the last equal registration; unknown observers and channels are ignored.
    static void RemoveObserver(NotifyType type, const EventListenerDelegate& listener);
    void ClearObserver() { notifications.clear(); }

    // Observers currently registered on a channel (0 when it has no entry).
    [[nodiscard]] size_t ObserverCount(NotifyType type) const;

private:
    static NotifacitionManager* Require(const char* operation);
    static std::shared_ptr<NotifyEvent> Allocate(NotifacitionManager& bus, NotifyType type);
    template <class Fill> static void PostFilled(NotifyType type, Fill&& fill);
    void Dispatch(std::shared_ptr<NotifyEvent> evt);
    void DropDeadObservers(NotifyType type);
};

} // namespace TernFramework::Core
