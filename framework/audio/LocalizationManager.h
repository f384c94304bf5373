// The player-visible texts by key, in the language the device asks for. The language is
// chosen from the device's language (and, for Chinese, its country) when the tables
// are loaded; its name also selects the question and level documents at boot.
#pragma once

#include "framework/core/Singleton.h"
#include "framework/resources/IResLoadCallback.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tern::Localization {

class LocalizationManager : public TernFramework::Core::Singleton<LocalizationManager>,
                            public TernFramework::Core::IResLoadCallback {
public:
    static constexpr const char* keyPath = "Data/Language/Keys";
    static constexpr const char* languagePathPrefix = "Data/Language/";

    // Key -> position in the key list (and in textList).
    std::unordered_map<std::string, int32_t> KeyFind;
    std::vector<std::string> textList;
    // The pending completion of Load; invoked once, then cleared.
    std::function<void()> callback;
    // Documents of the current Load still to arrive.
    int32_t loadTime = 0;
    // The language whose table the last Load asked for ("Arabic", ...); empty before it.
    std::string language;

    // The language name for a device language code and country: "Korean", "Chinese",
    // "ChineseTraditional", "Spanish", "French", "German", "Arabic", "SerboCroatian",
    // "Japanese" or "English". Codes compare exactly (lower-case "zh"; country "CN").
    [[nodiscard]] static std::string LanguageFor(std::string_view language, std::string_view country);

    // The language name for the device, asking the native bridge on every call.
    [[nodiscard]] std::string GetLanagues() const;

    // Requests the key list and then the language's text list from the resource manager,
    // one shared instance each. `_callback` runs once both have arrived; if either fails
    // to load or parse it never runs (the resource manager logs the error).
    void Load(std::function<void()> _callback);

    // One delivered document. A missing or malformed document, or a key listed twice,
    // throws: the resource manager reports it as a load error for that path.
    void OnLoad(const std::string& path, const TernFramework::Core::NotifyObject& _obj, const std::any& _data) override;

    // The text of `_key` in the loaded language; `_key` itself when the key is not in the
    // key list (before loading, too) or the language has no text at its position.
    [[nodiscard]] std::string GetText(const std::string& _key) const;

    // The text of `_key` in the loaded table, with every "{0}" replaced by `arg`; `fallback`
    // (the English text, formatted the same way) when no table is loaded or it lacks the key,
    // so a text made before the table, or in a test without one, never shows a key.
    [[nodiscard]] static std::string TextOr(
        const std::string& _key, const std::string& fallback, const std::string& arg = {});

    [[nodiscard]] std::weak_ptr<const void> ReceiverLife() const override { return life_; }

private:
    // Lets the resource manager skip deliveries to a manager that was reset meanwhile.
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

} // namespace Tern::Localization
