#include "platform/sdk/AnalyticsSdk.h"

#include "platform/engine/Log.h"

#include <cstdio>
#include <filesystem>

namespace Engine::Sdk {

AnalyticsLog::AnalyticsLog(std::string filePath, std::function<int64_t()> clock)
    : path_(std::move(filePath))
    , clock_(std::move(clock))
{
}

void AnalyticsLog::Add(std::string name, nlohmann::json parameters)
{
    AnalyticsRecord record { clock_ ? clock_() : 0, std::move(name), std::move(parameters) };
    if (!path_.empty()) {
        const nlohmann::json line { { "time", record.time }, { "name", record.name },
            { "parameters", record.parameters } };
        const std::string text = line.dump() + "\n";
        // Appending one whole line per write: a crash loses at most the line being written.
        std::FILE* file = std::fopen(path_.c_str(), "ab");
        bool ok = file != nullptr;
        if (file) {
            ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
            ok = std::fclose(file) == 0 && ok;
        }
        if (!ok && !warned_) {
            warned_ = true;
            Log::Warning("Analytics: cannot write \"" + std::filesystem::path(path_).filename().string()
                + "\"; events are kept in memory only");
        }
    }
    const size_t limit = path_.empty() ? MaxRecords : MaxRecordsWithFile;
    if (records_.size() >= limit)
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(limit / 2));
    records_.push_back(std::move(record));
}

void LocalProgressionSdk::Initialize()
{
    log_.Add("initialize");
}

void LocalProgressionSdk::AddDesignEvent(const std::string& eventId, float value)
{
    log_.Add("design", { { "event", eventId }, { "value", value } });
}

void LocalProgressionSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression, int32_t score)
{
    const char* statusName = status == ProgressionStatus::Start ? "start"
        : status == ProgressionStatus::Complete                 ? "complete"
                                                                : "fail";
    nlohmann::json params { { "status", statusName }, { "progression", progression } };
    if (score >= 0)
        params["score"] = score;
    log_.Add("progression", std::move(params));
}

void LocalProgressionSdk::AddAdEvent(
    AdAction action, AdKind kind, const std::string& network, const std::string& placement)
{
    log_.Add("ad",
        { { "action", static_cast<int>(action) }, { "adType", static_cast<int>(kind) }, { "network", network },
            { "placement", placement } });
}

void LocalAttributionSdk::Initialize(const std::string& apiKey)
{
    // The key is an account secret: only whether one was given is recorded.
    log_.Add("initialize", { { "keyGiven", !apiKey.empty() } });
}

void LocalAttributionSdk::SetAppStore(const std::string& store)
{
    log_.Add("setAppStore", { { "store", store } });
}

void LocalAttributionSdk::Connect()
{
    log_.Add("connect");
}

void LocalAttributionSdk::SubscribeAdRevenue()
{
    log_.Add("subscribeAdRevenue");
}

void LocalAttributionSdk::TrackEvent(const std::string& name, const std::string& value)
{
    log_.Add("event", { { "event", name }, { "value", value } });
}

void LocalAttributionSdk::SetOptIn(bool optIn)
{
    optIn_ = optIn;
    log_.Add(optIn ? "optIn" : "optOut");
}

void LocalEventTrackerSdk::SetBackgroundTracking(bool enabled)
{
    log_.Add("backgroundTracking", { { "enabled", enabled } });
}

void LocalEventTrackerSdk::Start(const std::string& appId, const std::string& channel, const std::string& custom)
{
    log_.Add("start", { { "appIdGiven", !appId.empty() }, { "channel", channel }, { "custom", custom } });
}

void LocalEventTrackerSdk::TrackEvent(
    const std::string& name, int32_t value, const std::map<std::string, std::string>& params)
{
    nlohmann::json p = nlohmann::json::object();
    for (const auto& [k, v] : params)
        p[k] = v;
    log_.Add("event", { { "event", name }, { "value", value }, { "params", std::move(p) } });
}

void LocalEventTrackerSdk::PageBegin(const std::string& page)
{
    log_.Add("pageBegin", { { "page", page } });
}

void LocalEventTrackerSdk::PageEnd(const std::string& page)
{
    log_.Add("pageEnd", { { "page", page } });
}

} // namespace Engine::Sdk
