// The three analytics SDKs as the analytics service sees them, and local stand-ins that
// keep every call: in memory (for tests) and as JSON lines appended to a file of their
// own in the data directory, one object per call: {"time": unix seconds, "name": ...,
// "parameters": {...}}. A file that cannot be opened or written costs one warning; the
// calls are still kept in memory and the game goes on. Keys and app ids are taken but
// never written anywhere.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine::Sdk {

// One recorded SDK call.
struct AnalyticsRecord {
    int64_t time = 0;
    std::string name;
    nlohmann::json parameters = nlohmann::json::object();
};

// A sink of records: memory and, when given a path, a JSON-lines file.
class AnalyticsLog {
public:
    // `filePath` empty: memory only. `clock` gives Unix seconds.
    AnalyticsLog(std::string filePath, std::function<int64_t()> clock);

    void Add(std::string name, nlohmann::json parameters = nlohmann::json::object());
    [[nodiscard]] const std::vector<AnalyticsRecord>& records() const { return records_; }
    [[nodiscard]] const std::string& filePath() const { return path_; }
    void Clear() { records_.clear(); }
    // Memory is bounded: a log with a file keeps only the latest records (the file keeps
    // everything), one without keeps more, as it is all there is.
    static constexpr size_t MaxRecords = 8192;
    static constexpr size_t MaxRecordsWithFile = 256;

private:
    std::string path_;
    std::function<int64_t()> clock_;
    std::vector<AnalyticsRecord> records_;
    bool warned_ = false;
    bool checkTail_ = true; // look for a torn last line before the next append
};

// Progression analytics: level progression, design and ad events.
class IProgressionSdk {
public:
    enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };
    // The SDK's numbering.
    enum class AdAction { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, Loaded = 6 };
    enum class AdKind { Undefined = 0, RewardedVideo = 2, Interstitial = 4, Banner = 6 };

    virtual ~IProgressionSdk() = default;
    virtual void Initialize() = 0;
    virtual void AddDesignEvent(const std::string& eventId, float value) = 0;
    // `score` below 0: none sent.
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression, int32_t score) = 0;
    virtual void AddAdEvent(AdAction action, AdKind kind, const std::string& network, const std::string& placement) = 0;
};

// Install attribution: a handle per API key, a store, connect, opt in/out, events.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void Initialize(const std::string& apiKey) = 0;
    virtual void SetAppStore(const std::string& store) = 0;
    virtual void Connect() = 0;
    virtual void SubscribeAdRevenue() = 0;
    virtual void TrackEvent(const std::string& name, const std::string& value) = 0;
    virtual void SetOptIn(bool optIn) = 0;
};

// Custom events with parameters and page timing.
class IEventTrackerSdk {
public:
    virtual ~IEventTrackerSdk() = default;
    virtual void SetBackgroundTracking(bool enabled) = 0;
    virtual void Start(const std::string& appId, const std::string& channel, const std::string& custom) = 0;
    virtual void TrackEvent(const std::string& name, int32_t value, const std::map<std::string, std::string>& params)
        = 0;
    virtual void PageBegin(const std::string& page) = 0;
    virtual void PageEnd(const std::string& page) = 0;
};

class LocalProgressionSdk final : public IProgressionSdk {
public:
    explicit LocalProgressionSdk(AnalyticsLog log)
        : log_(std::move(log))
    {
    }
    void Initialize() override;
    void AddDesignEvent(const std::string& eventId, float value) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression, int32_t score) override;
    void AddAdEvent(AdAction action, AdKind kind, const std::string& network, const std::string& placement) override;
    [[nodiscard]] AnalyticsLog& log() { return log_; }

private:
    AnalyticsLog log_;
};

class LocalAttributionSdk final : public IAttributionSdk {
public:
    explicit LocalAttributionSdk(AnalyticsLog log)
        : log_(std::move(log))
    {
    }
    void Initialize(const std::string& apiKey) override;
    void SetAppStore(const std::string& store) override;
    void Connect() override;
    void SubscribeAdRevenue() override;
    void TrackEvent(const std::string& name, const std::string& value) override;
    void SetOptIn(bool optIn) override;
    [[nodiscard]] AnalyticsLog& log() { return log_; }
    [[nodiscard]] bool optedIn() const { return optIn_; }

private:
    AnalyticsLog log_;
    bool optIn_ = true;
};

class LocalEventTrackerSdk final : public IEventTrackerSdk {
public:
    explicit LocalEventTrackerSdk(AnalyticsLog log)
        : log_(std::move(log))
    {
    }
    void SetBackgroundTracking(bool enabled) override;
    void Start(const std::string& appId, const std::string& channel, const std::string& custom) override;
    void TrackEvent(const std::string& name, int32_t value, const std::map<std::string, std::string>& params) override;
    void PageBegin(const std::string& page) override;
    void PageEnd(const std::string& page) override;
    [[nodiscard]] AnalyticsLog& log() { return log_; }

private:
    AnalyticsLog log_;
};

} // namespace Engine::Sdk
