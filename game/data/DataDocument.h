// Shared reading of the packaged JSON data documents and the one format of their error
// lines: "<document>: element <index>: <problem>" ("element -" for the document as a
// whole), so a log reader and the content checker can point at the exact entry.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DataDocument {

void ReportElement(std::string_view document, size_t index, std::string_view problem);
void ReportDocument(std::string_view document, std::string_view problem);

// The text as a JSON array; none (reported) when it does not parse or is not an array.
[[nodiscard]] std::optional<nlohmann::json> ParseArray(std::string_view text, std::string_view document);

// A JSON array of strings. A non-string element is reported and read as the empty text,
// so the positions of a parallel document stay aligned. Empty when the document is bad.
[[nodiscard]] std::vector<std::string> ParseTextArray(std::string_view text, std::string_view document);

// Members of a document element; on a fault they give none and describe it in `problem`
// (the caller reports it once, with what follows from it). Integers must be whole
// numbers within 32 bits.
[[nodiscard]] std::optional<std::string> TextMember(
    const nlohmann::json& element, const char* member, std::string& problem);
[[nodiscard]] std::optional<int32_t> IntMember(const nlohmann::json& element, const char* member, std::string& problem);

} // namespace DataDocument
