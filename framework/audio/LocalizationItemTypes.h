// What "fill this component with a localized text" means per kind of text component.
// The rich-text labels are known from the start; widget libraries that hold a format
// text (the number texts) register their kinds when they are wired up.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace Tern::Localization {

// A registry of setters keyed by type text. Registrations are wiring, not state: they
// live for the process, like the kits' hooks.
class LocalizationItemTypes {
public:
    using Setter = std::function<void(Engine::Component& script, const std::string& text)>;

    // Replaces any setter of the same type text.
    static void Register(std::string type, Setter setter);

    // Registers T's field `member` under `type`; a component that is not a T is logged
    // and left alone.
    template <class T> static void RegisterField(std::string type, std::string T::*member)
    {
        Register(type, [type, member](Engine::Component& script, const std::string& text) {
            if (T* target = Engine::As<T>(&script))
                target->*member = text;
            else
                Engine::Log::Warning("LocalizationItem: " + script.TypeName() + " is not a " + type);
        });
    }

    // The setter of `type`, or null for a kind that takes no text.
    [[nodiscard]] static const Setter* Find(std::string_view type);
    [[nodiscard]] static bool IsRegistered(std::string_view type) { return Find(type) != nullptr; }
};

} // namespace Tern::Localization
