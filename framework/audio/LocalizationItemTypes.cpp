// The type registry and the rich-text label kinds it starts with.
#include "framework/audio/LocalizationItemTypes.h"

#include "platform/ui/Label.h"

#include <map>

namespace Tern::Localization {
namespace {

std::map<std::string, LocalizationItemTypes::Setter, std::less<>>& Setters()
{
    static std::map<std::string, LocalizationItemTypes::Setter, std::less<>> setters = [] {
        std::map<std::string, LocalizationItemTypes::Setter, std::less<>> builtIn;
        // The screen-space rich-text label.
        const std::string label = Engine::SimpleTypeName<Engine::Label>();
        builtIn[label] = [label](Engine::Component& script, const std::string& text) {
            if (auto* target = Engine::As<Engine::Label>(&script))
                target->SetText(text);
            else
                Engine::Log::Warning("LocalizationItem: " + script.TypeName() + " is not a " + label);
        };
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
