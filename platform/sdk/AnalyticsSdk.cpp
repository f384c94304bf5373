#include "platform/sdk/AnalyticsSdk.h"

#include "platform/engine/Log.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Sdk {

// Does not touch the file; each `Add` opens it and closes it again.
AnalyticsLog::AnalyticsLog(std::string filePath, std::function<int64_t()> clock)
    : path_(std::move(filePath))
    , clock_(std::move(clock))
{
}

namespace {

// Cuts the file back to just after its last newline, dropping a torn last line.
bool CutToLastNewline(int fd)
{
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return false;
    off_t end = info.st_size;
    char buffer[4096];
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t n = ::pread(fd, buffer, static_cast<size_t>(end - start), start);
        if (n <= 0)
            return false;
        for (ssize_t i = n; i > 0; --i)
            if (buffer[i - 1] == '\n')
                return end == start + i || ::ftruncate(fd, start + i) == 0;
        end = start;
    }
    return ::ftruncate(fd, 0) == 0;
}

// Appends `text` in one write; on a short write (a full disk) the part written is cut
// off again. False when the text is not in the file whole.
bool AppendWhole(const std::string& path, const std::string& text, bool checkTail)
{
    // Never blocks on a FIFO in the file's place, and a folder or device is refused.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0)
        return false;
    struct stat info { };
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A line torn earlier (a kill in a write, a short write whose cut failed) would have
    // this record appended onto it.
    if (ok && checkTail && info.st_size > 0)
        ok = CutToLastNewline(fd);
    if (ok) {
        ssize_t written = 0;
        do
            written = ::write(fd, text.data(), text.size());
        while (written < 0 && errno == EINTR);
        ok = written == static_cast<ssize_t>(text.size());
        if (!ok && written > 0)
            (void)CutToLastNewline(fd);
    }
    ok = ::close(fd) == 0 && ok;
    return ok;
}

} // namespace

void AnalyticsLog::Add(std::string name, nlohmann::json parameters)
{
    AnalyticsRecord record { clock_ ? clock_() : 0, std::move(name), std::move(parameters) };
    if (!path_.empty()) {
        const nlohmann::json line { { "time", record.time }, { "name", record.name },
            { "parameters", record.parameters } };
        const std::string text = line.dump() + "\n";
        // One whole line per record or none: a crash or a full disk never leaves half a
        // line for the next record to be appended to.
        const bool ok = AppendWhole(path_, text, checkTail_);
        checkTail_ = !ok;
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
    // A list of pairs that start with a string becomes a JSON object. The float is widened to
    // double, so 0.1f is written as 0.10000000149011612.
    log_.Add("design", { { "event", eventId }, { "value", value } });
}

void LocalProgressionSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression, int32_t score)
{
    const char* statusName = status == ProgressionStatus::Start ? "start"
        : status == ProgressionStatus::Complete                 ? "complete"
                                                                : "fail";
    nlohmann::json params { { "status", statusName }, { "progression", progression } };
    // Zero is a real score and is kept; a negative one leaves the key out altogether.
    if (score >= 0)
        params["score"] = score;
    log_.Add("progression", std::move(params));
}

void LocalProgressionSdk::AddAdEvent(
    AdAction action, AdKind kind, const std::string& network, const std::string& placement)
{
    // Both enums are stored as their numbers: `Show` of a `RewardedVideo` gives action 2 and
    // adType 2.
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
    // The choice is carried by the record's name, with empty parameters.
    log_.Add(optIn ? "optIn" : "optOut");
}

void LocalEventTrackerSdk::SetBackgroundTracking(bool enabled)
{
    log_.Add("backgroundTracking", { { "enabled", enabled } });
}

void LocalEventTrackerSdk::Start(const std::string& appId, const std::string& channel, const std::string& custom)
{
    // As with the API key, only the presence of the app id is recorded; channel and custom are
    // written as given.
    log_.Add("start", { { "appIdGiven", !appId.empty() }, { "channel", channel }, { "custom", custom } });
}

void LocalEventTrackerSdk::TrackEvent(
    const std::string& name, int32_t value, const std::map<std::string, std::string>& params)
{
    // Starts as an object so that an empty map is written as {} and not null.
    nlohmann::json p = nlohmann::json::object();
    for (const auto& [k, v] : params)
        p[k] = v;
    log_.Add("event", { { "event", name }, { "value", value }, { "params", std::move(p) } });
}

// No duration is worked out here; page time has to be derived from the times of the begin and end
// records.
void LocalEventTrackerSdk::PageBegin(const std::string& page)
{
    log_.Add("pageBegin", { { "page", page } });
}

void LocalEventTrackerSdk::PageEnd(const std::string& page)
{
    log_.Add("pageEnd", { { "page", page } });
}

} // namespace Engine::Sdk
