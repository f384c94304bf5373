// JSON reading and error lines shared by the data tables.
#include "game/data/DataDocument.h"

#include "platform/engine/Log.h"
#include "platform/engine/SafeJson.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace DataDocument {

using nlohmann::json;

void ReportElement(std::string_view document, size_t index, std::string_view problem)
{
    Engine::Log::Error(fmt::format("{0}: element {1}: {2}", document, index, problem));
}

void ReportDocument(std::string_view document, std::string_view problem)
{
    Engine::Log::Error(fmt::format("{0}: element -: {1}", document, problem));
}

std::optional<json> ParseArray(std::string_view text, std::string_view document)
{
    auto parsed = Engine::SafeJson::Parse(text);
    for (const auto& warning : parsed.warnings)
        Engine::Log::Warning(fmt::format("{0}: element -: {1}", document, warning));
    if (!parsed.doc) {
        ReportDocument(document, fmt::format("not JSON ({0})", parsed.error));
        return std::nullopt;
    }
    if (!parsed.doc->is_array()) {
        ReportDocument(document, fmt::format("the top level is a JSON {0}, not an array", parsed.doc->type_name()));
        return std::nullopt;
    }
    return std::move(parsed.doc);
}

std::vector<std::string> ParseTextArray(std::string_view text, std::string_view document)
{
    std::vector<std::string> out;
    auto doc = ParseArray(text, document);
    if (!doc)
        return out;
    out.reserve(doc->size());
    for (size_t i = 0; i < doc->size(); ++i) {
        const json& element = (*doc)[i];
        if (element.is_string()) {
            out.push_back(element.get<std::string>());
        } else {
            ReportElement(
                document, i, fmt::format("is a JSON {0}, not a string; read as the empty text", element.type_name()));
            out.emplace_back();
        }
    }
    return out;
}

std::optional<std::string> TextMember(const json& element, const char* member, std::string& problem)
{
    auto it = element.find(member);
    if (it == element.end()) {
        problem = fmt::format("\"{0}\" is missing", member);
        return std::nullopt;
    }
    if (!it->is_string()) {
        problem = fmt::format("\"{0}\" is {1}, not a string", member, it->dump());
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<int32_t> IntMember(const json& element, const char* member, std::string& problem)
{
    auto it = element.find(member);
    if (it == element.end()) {
        problem = fmt::format("\"{0}\" is missing", member);
        return std::nullopt;
    }
    if (it->is_number_integer()) {
        const auto wide = it->is_number_unsigned()
            ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), INT64_MAX))
            : it->get<int64_t>();
        if (wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(wide);
    }
    problem = fmt::format("\"{0}\" is {1}, not a 32-bit integer", member, it->dump());
    return std::nullopt;
}

} // namespace DataDocument
