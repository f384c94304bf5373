// The type registry and the rich-text label kinds it starts with.
#include "framework/audio/LocalizationItemTypes.h"

#include "platform/ui/Label.h"
#include "platform/ui/WorldLabel.h"

#include <map>

namespace Tern::Localization {
namespace {

using SetterMap = std::map<std::string, LocalizationItemTypes::Setter, std::less<>>;

// Labels take the text as their displayed text, keyed by their simple type name.
template <class T> void AddLabelKind(SetterMap& setters)
{
    const std::string type = Engine::SimpleTypeName<T>();
    setters[type] = [type](Engine::Component& script, const std::string& text) {
        if (T* target = Engine::As<T>(&script))
            target->SetText(text);
        else
            Engine::Log::Warning("LocalizationItem: " + script.TypeName() + " is not a " + type);
    };
}

SetterMap& Setters()
{
    static SetterMap setters = [] {
        SetterMap builtIn;
        AddLabelKind<Engine::Label>(builtIn); // screen space
        AddLabelKind<Engine::WorldLabel>(builtIn); // world space
        return builtIn;
    }();
    return setters;
}

} // namespace

void LocalizationItemTypes::Register(std::string type, Setter setter)
{
    if (!setter) {
        Setters().erase(type);
        return;
    }
    Setters()[std::move(type)] = std::move(setter);
}

const LocalizationItemTypes::Setter* LocalizationItemTypes::Find(std::string_view type)
{
    auto& setters = Setters();
    auto it = setters.find(type);
    return it == setters.end() ? nullptr : &it->second;
}

} // namespace Tern::Localization
