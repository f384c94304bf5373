// The in-app review service as the review prompt sees it: ask for a review flow, then
// launch it with what the request returned; both complete later, on the main thread, with
// an error code (0: none). The local stand-in shows the game's own rating dialog through
// a presenter the service layer installs (five stars, "later", "never"); a player who
// chose "never" is not shown the dialog again, and the launch still reports success, as
// platform review services do.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine::Sdk {

struct ReviewInfo {
    int64_t token = 0;
};

enum class ReviewChoice { Stars1 = 1, Stars2, Stars3, Stars4, Stars5, Later, Never };

class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual void RequestReviewFlow(std::function<void(int32_t error, ReviewInfo info)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(int32_t error)> done) = 0;
    // Pending completions come due here.
    virtual void Tick() = 0;
};

class LocalReviewService final : public IReviewService {
public:
    // Shows the dialog and calls `chosen` once with the player's choice.
    using Presenter = std::function<void(std::function<void(ReviewChoice)> chosen)>;
    static constexpr int32_t ErrorInvalidRequest = -2;

    // `neverKey`: preference key remembering "never"; empty: not remembered.
    explicit LocalReviewService(std::string neverKey = "Review_Never");

    void RequestReviewFlow(std::function<void(int32_t error, ReviewInfo info)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(int32_t error)> done) override;
    void Tick() override;

    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // Makes the next request fail with `error` (tests of the error path).
    void FailNextRequest(int32_t error) { failNext_ = error; }

    [[nodiscard]] int32_t requests() const { return requests_; }
    [[nodiscard]] int32_t launches() const { return launches_; }
    [[nodiscard]] int32_t dialogsShown() const { return shown_; }
    [[nodiscard]] const std::vector<ReviewChoice>& choices() const { return choices_; }

private:
    std::string neverKey_;
    Presenter presenter_;
    std::vector<std::function<void()>> due_;
    int64_t nextToken_ = 1;
    int64_t openToken_ = 0;
    int32_t failNext_ = 0;
    int32_t requests_ = 0;
    int32_t launches_ = 0;
    int32_t shown_ = 0;
    std::vector<ReviewChoice> choices_;
};

} // namespace Engine::Sdk
