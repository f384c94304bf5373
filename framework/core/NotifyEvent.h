// The bus event record. Events are pooled: valid only during their dispatch unless an
// observer keeps the shared_ptr returned by Retain() and later calls Release() (and,
// when that reports true, NotifacitionManager::FreeEvent).
#pragma once

#include "framework/core/NotifyRefs.h"
#include "framework/core/NotifyType.h"
#include "framework/core/RefPool.h"

#include <cstdint>
#include <memory>
#include <string>

namespace TernFramework::Core {

class NotifyEvent final : public IRef, public std::enable_shared_from_this<NotifyEvent> {
public:
    NotifyType Type = NotifyType::Msg_None;
    std::string Cmd;
    NotifySender Sender;
    NotifyObject GameObj;
    int32_t ParamsInt = 0;
    float ParamsFloat = 0;
    std::string ParamsString;
    int32_t retainNum = 0;

    // Clears every field; the strings keep their storage so a pooled event reuses it.
    void Reset() override;
    void Destroy() override { }

    // Keeps the event beyond its dispatch: hold on to the result.
    [[nodiscard]] std::shared_ptr<NotifyEvent> Retain();
    // True when the count is now 0 or below.
    bool Release() { return --retainNum <= 0; }

    // "<channel> [ <sender or null> ] "
    [[nodiscard]] std::string ToString() const;
};

} // namespace TernFramework::Core
