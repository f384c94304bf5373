// Language choice, the two language documents and key lookup.
#include "framework/audio/LocalizationManager.h"

#include "framework/audio/NativeHelper.h"
#include "framework/core/TernDebug.h"
#include "framework/resources/ResManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SafeJson.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Tern::Localization {
namespace {

using TernFramework::Core::NotifyObject;

// A JSON array of strings, or an exception naming what is wrong.
std::vector<std::string> ParseStringArray(const NotifyObject& object)
{
    const auto* asset = object.As<Engine::TextAsset>();
    if (!asset)
        throw std::runtime_error("not a text document");
    auto parsed = Engine::SafeJson::Parse(asset->text);
    if (!parsed.doc)
        throw std::runtime_error("not JSON (" + parsed.error + ")");
    const nlohmann::json& document = *parsed.doc;
    if (!document.is_array())
        throw std::runtime_error("not a JSON array");
    std::vector<std::string> values;
    values.reserve(document.size());
    for (const auto& entry : document) {
        // Rejected rather than skipped, because keys and texts are matched by position and one
        // dropped entry would shift all that follow. Nothing is skipped, so the size of `values`
        // is also the index of the bad entry.
        if (!entry.is_string())
            throw std::runtime_error("entry " + std::to_string(values.size()) + " is not a string");
        values.push_back(entry.get<std::string>());
    }
    return values;
}

} // namespace

// The returned name is also the last part of the document path that Load requests, so renaming one
// here means renaming its document.
std::string LocalizationManager::LanguageFor(std::string_view language, std::string_view country)
{
    if (language == "ko")
        return "Korean";
    // Any country other than "CN", an empty one included, gives the traditional table.
    if (language == "zh")
        return country == "CN" ? "Chinese" : "ChineseTraditional";
    if (language == "es")
        return "Spanish";
    if (language == "fr")
        return "French";
    if (language == "de")
        return "German";
    if (language == "ar")
        return "Arabic";
    // Portuguese devices get the table named SerboCroatian, which holds Portuguese texts.
    if (language == "pt")
        return "SerboCroatian";
    if (language == "ja")
        return "Japanese";
    return "English";
}

std::string LocalizationManager::GetLanagues() const
{
    const std::string language = TernFramework::Core::NativeHelper::GetLanguage();
    // The country matters only for Chinese; do not ask the bridge otherwise.
    if (language != "zh")
        return LanguageFor(language, {});
    return LanguageFor(language, TernFramework::Core::NativeHelper::GetCountry());
}

void LocalizationManager::Load(std::function<void()> _callback)
{
    // Replaces a completion still pending from an earlier Load. Without a resource manager it
    // stays stored and is not called.
    callback = std::move(_callback);
    TernFramework::Core::ResManager* resources = TernFramework::Core::ResManager::instance.Get();
    if (!resources) {
        TernFramework::Core::TernDebug::Error(
            "LocalizationManager.Load: no resource manager; the language is not loaded");
        return;
    }
    resources->LoadRes(keyPath, 1, this, false);
    language = GetLanagues();
    resources->LoadRes(languagePathPrefix + language, 1, this, false);
    // One count for each document requested above; OnLoad counts down from here, so deliveries
    // have to come after this assignment.
    loadTime = 2;
}

void LocalizationManager::OnLoad(const std::string& path, const NotifyObject& _obj, const std::any&)
{
    // Any path other than the key list's is taken as the text list, so the two may arrive in
    // either order.
    if (path == keyPath) {
        std::vector<std::string> keys = ParseStringArray(_obj);
        std::unordered_map<std::string, int32_t> found;
        found.reserve(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            if (!found.emplace(keys[i], static_cast<int32_t>(i)).second)
                throw std::runtime_error("key \"" + keys[i] + "\" listed twice");
        // Swapped in only once the whole list has passed, so a bad document leaves the previous
        // keys in place.
        KeyFind = std::move(found);
    } else {
        textList = ParseStringArray(_obj);
    }
    // A throw above skips this countdown, which is why one failed document keeps the completion
    // from running.
    if (--loadTime == 0 && callback) {
        // Cleared before the call: the completion may start another load.
        auto done = std::move(callback);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        callback = nullptr;
        done();
    }
}

std::string LocalizationManager::GetText(const std::string& _key) const
{
    auto it = KeyFind.find(_key);
    // The two lists may differ in length: with 10 texts, a key at position 12 comes back as
    // itself.
    if (it == KeyFind.end() || it->second < 0 || static_cast<size_t>(it->second) >= textList.size())
        return _key;
    return textList[static_cast<size_t>(it->second)];
}

std::string LocalizationManager::TextOr(const std::string& _key, const std::string& fallback, const std::string& arg)
{
    std::string text = fallback;
    if (const LocalizationManager* texts = I.get()) {
        auto it = texts->KeyFind.find(_key);
        if (it != texts->KeyFind.end() && it->second >= 0 && static_cast<size_t>(it->second) < texts->textList.size())
            text = texts->textList[static_cast<size_t>(it->second)];
    }
    // The search resumes behind the inserted text, so an `arg` that itself contains "{0}" is not
    // expanded again and the loop ends. An empty `arg` simply removes the placeholders.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + arg.size()))
        text.replace(at, 3, arg);
    return text;
}

} // namespace Tern::Localization
