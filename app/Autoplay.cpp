// The autoplay bot's per-frame decisions, level records and stall detector.
#include "app/Autoplay.h"

#include "content/audio/SoundSynth.h"
#include "framework/audio/MusicPlayer.h"
#include "framework/core/NotifacitionManager.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/data/RoleData.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEnter.h"
#include "game/flow/GameScreens.h"
#include "game/map/Chunk_AnswerBoard.h"
#include "game/map/MapChunk.h"
#include "game/map/MapManager.h"
#include "game/roles/GameEnding.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "game/screens/Screens.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/host/Host.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "services/ads/HouseAdPanel.h"
#include "services/ads/SdkHelper.h"
#include "services/consent/PrivacyPanel.h"
#include "services/consent/SDKGlobalData.h"
#include "services/review/AppReview.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <malloc.h>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using TernFramework::Core::EventListenerDelegate;
using TernFramework::Core::NotifacitionManager;
using TernFramework::Core::NotifyEvent;
using TernFramework::Core::NotifyType;

// Compared with unscaledTime in Stalled, so a slow machine that takes minutes of wall time over a
// few seconds of play does not count as stalled.
constexpr double kStallSeconds = 60.0;

// One line of the report. BeginLevel resets it, Play fills in deaths, revivals and the win,
// LeaveWin adds the coins and EndLevel the timings. A lost level therefore keeps 0 coins, and its
// rank is printed as a dash.
struct LevelRecord {
    int32_t level = 0; // shown 1-based
    bool won = false;
    // CurrentId at the latest fail screen, or -1 for none. A level won after a revival still
    // reports the round of that death.
    int32_t deathRound = -1;
    int32_t revivals = 0;
    int32_t coins = 0;
    int32_t rank = 0;
    int64_t frames = 0;
    double wallMs = 0;
};

// The rank the ending shows, without disturbing the game's random sequence.
int32_t RankFor(int32_t level)
{
    // The copy holds the generator's whole state. Putting it back undoes whatever GetRank draws,
    // so the numbers the game gets next are the same as without this call.
    const std::mt19937 saved = Engine::Random::Engine();
    const int32_t rank = GameHelper::GetRank(level);
    Engine::Random::Engine() = saved;
    return rank;
}

} // namespace

bool BoardPoint(GameController& game, Chunk_AnswerBoard& board, Engine::Vector2& point)
{
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera)
        return false;
    std::vector<Engine::Vector3> targets;
    for (const auto& surface : board.Options)
        if (const Engine::Renderer* r = surface.Get())
            targets.push_back(r->transform()->position());
    targets.push_back(board.transform()->position());
    for (const Engine::Vector3& world : targets) {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
        if (screen.z <= 0)
            continue;
        const Engine::Vector2 p { screen.x, screen.y };
        if (game.BoardAtScreenPoint(p) == &board) {
            point = p;
            return true;
        }
    }
    return false;
}
namespace {

class Bot {

public:
    Bot(Engine::Host& host, const AutoplayOptions& options, std::ostream& out)
        : host_(host)
        , options_(options)
        , out_(out)
        , rng_(options.seed)
    {
        // The screenshots' folder is made if it is not there yet.
        if (!options_.shotsDir.empty()) {
            std::error_code error;
            std::filesystem::create_directories(options_.shotsDir, error);
            if (error)
                Engine::Log::Error("Autoplay: the screenshot folder '" + options_.shotsDir
                    + "' could not be made: " + error.message());
        }
    }

    // One frame: the bot's decision, the host's step, the screenshots and the stall check.
    // False once the run is over (every level played, the host stopped, or a stall).
    bool Frame()
    {
        if (done_.size() >= static_cast<size_t>(options_.levels))
            return false;
        if (!sounds_)
            sounds_ = std::make_unique<SoundLog>(*this);
        sounds_->Listen();
        Decide();
        if (!host_.StepFrame())
            return false;
        ++frames_;
        Shots();
        MusicLog();
        if (const char* state = Stalled()) {
            out_ << "stall: no progress for " << kStallSeconds << " s of game time in state " << state << "\n";
            stalled_ = true;
            return false;
        }
        return true;
    }

    // The summary line and the exit code, after the last frame.
    int Finish()
    {
        if (stalled_)
            return 2;
        int32_t won = 0, revivals = 0, coins = 0;
        int64_t frames = 0;
        for (const LevelRecord& r : done_) {
            won += r.won ? 1 : 0;
            revivals += r.revivals;
            coins += r.coins;
            frames += r.frames;
        }
        const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
        const size_t n = done_.size();
        out_ << fmt::format("summary levels={} won={} lost={} revivals={} coins={} frames={} wall_ms={:.0f} "
                            "ms_per_level={:.1f} frames_per_level={:.0f}\n",
            n, won, n - static_cast<size_t>(won), revivals, coins, frames, wall, n ? wall / double(n) : 0.0,
            n ? double(frames) / double(n) : 0.0);
        out_.flush();
        return n == static_cast<size_t>(options_.levels) ? 0 : 1;
    }

private:
    enum class Phase { Boot, WaitStart, Playing, Ended };

    [[nodiscard]] double Now() const { return host_.runtime().time().unscaledTime; }

    // Listens to the sound requests on the bus for the run, when asked to.
    class SoundLog {
    public:
        explicit SoundLog(Bot& bot)
            : bot_(bot)
        {
        }
        // Registers once the bus is up (it comes with the framework, a few frames in).
        void Listen()
        {
            if (listener_ || !bot_.options_.soundLog || !NotifacitionManager::instance)
                return;
            listener_ = EventListenerDelegate::FromCallable(this, [this](NotifyEvent* evt) { Print(evt); });
            NotifacitionManager::AddObserver(NotifyType::Msg_SoundController, listener_);
        }
        ~SoundLog()
        {
            if (listener_ && NotifacitionManager::instance)
                NotifacitionManager::RemoveObserver(NotifyType::Msg_SoundController, listener_);
        }
        SoundLog(const SoundLog&) = delete;
        SoundLog& operator=(const SoundLog&) = delete;

    private:
        void Print(const NotifyEvent* evt) const
        {
            if (!evt)
                return;
            const auto names = SoundSynth::Names();
            const std::string name = evt->ParamsInt >= 0 && static_cast<size_t>(evt->ParamsInt) < names.size()
                ? std::string(names[static_cast<size_t>(evt->ParamsInt)])
                : std::to_string(evt->ParamsInt);
            std::string extra;
            if (evt->Cmd == "Play" && evt->ParamsFloat != 0)
                extra = fmt::format(" (after {:.2f} s)", evt->ParamsFloat);
            else if (evt->Cmd == "PlayPitch")
                extra = fmt::format(" (pitch {:.2f})", evt->ParamsFloat);
            else if (evt->Cmd == "PlayLoop")
                extra = " (loop)";
            bot_.out_ << fmt::format("sound {} at {:.3f} s{}\n", name, bot_.Now(), extra);
        }

        Bot& bot_;
        EventListenerDelegate listener_;
    };

    void MusicLog()
    {
        if (!options_.soundLog)
            return;
        const TernFramework::Core::MusicPlayer* music = TernFramework::Core::MusicPlayer::instance.Get();
        const char* state = !music || !music->isPlaying() || music->targetVolume() <= 0 ? "silent"
            : music->ducked()                                                           ? "ducked"
                                                                                        : "playing";
        if (state != musicState_) {
            musicState_ = state;
            out_ << fmt::format("music {} at {:.3f} s\n", state, Now());
        }
    }

    [[nodiscard]] int64_t NextFrame() const { return host_.runtime().time().frameCount + 1; }

    void Tap(Engine::Vector2 point) { host_.script().Tap(NextFrame(), point); }

    [[nodiscard]] static Engine::Vector2 ScreenCentre()
    {
        return { Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f };
    }

    // The services' screens, answered as an agreeable player would after a moment: yes to
    // the consent panel, adverts watched to the end and closed, "later" to the rating
    // dialog. True while one of them is up; the game waits behind it.
    bool AnswerServices()
    {
        using namespace Tern::Sdk::Helper;
        // Counts calls through the shared serviceWait_, returns true on the last one and starts
        // over. after(30) is false 29 times and true on the 30th; if the screen is still up after
        // the press, it is pressed again 30 frames later.
        const auto after = [this](int64_t frames) {
            if (++serviceWait_ < frames)
                return false;
            serviceWait_ = 0;
            return true;
        };
        SDKGlobalData* consent = SDKGlobalData::instance.Get();
        PrivacyPanel* panel = consent ? consent->privacyPanel.Get() : nullptr;
        // A page outside 0 to 3, such as the -1 for a panel not showing, falls through to the
        // other checks; the same range keeps yes[page] within its four entries.
        const int32_t page = panel && consent->isAleadyPrivacyPanelShow ? panel->CurrentPage() : -1;
        if (page >= 0 && page <= 3) {
            static constexpr int32_t yes[] = { 1, 3, 7, 9 };
            if (after(30))
                panel->OnClickBtn(yes[page]);
            return true;
        }
        if (Engine::Sdk::SimulatedAdSdk* sim = SdkHelper::Simulator(); sim && sim->Showing()) {
            // Finished() is tested first, so the 20 frames start counting at the advert's end and
            // not while it plays.
            if (sim->Showing()->Finished() && after(20)) {
                if (HouseAdPanel* ad = HouseAdPanel::current.Get())
                    ad->OnClickClose();
                else
                    sim->CloseShowing();
            }
            return true;
        }
        if (UIRateDialog* dialog = UIRateDialog::current.Get()) {
            if (after(30))
                dialog->OnClickLater();
            return true;
        }
        serviceWait_ = 0;
        return false;
    }

    void Decide()
    {
        if (AnswerServices())
            return;
        Engine::GameObject* object = Engine::GameObject::Find("GameController");
        GameController* game = object ? object->GetComponent<GameController>() : nullptr;
        if (game && game != controller_.Get()) {
            controller_ = Engine::Ref<GameController>(game);
            BeginLevel();
        }
        if (AnswerNotice())
            return;
        if (!game)
            return;
        switch (phase_) {
        case Phase::WaitStart:
            WaitStart(*game);
            break;
        case Phase::Playing:
            Play(*game);
            break;
        case Phase::Ended:
            LeaveWin();
            PlayLottery();
            break;
        default:
            break;
        }
    }

    void BeginLevel()
    {
        record_ = LevelRecord {};
        record_.level = GameDefine::level + 1;
        levelStartFrame_ = frames_;
        levelStart_ = Clock::now();
        phase_ = Phase::WaitStart;
        recorded_ = false;
        tapDue_ = -1;
        winSeenFrame_ = -1;
        winTapDue_ = -1;
    }

    void WaitStart(GameController& game)
    {
        RoleManager* roles = game.roleManager.Get();
        const bool ready = roles && roles->player && !GameScreens::IsOpen("UIChangeScene")
            && !GameScreens::IsOpen("UILoading") && game.mapManager && !game.mapManager->chunks.empty();
        if (game.status == LevelState::Playing) {
            phase_ = Phase::Playing;
            return;
        }
        // With screenshots asked for, the home is taken before the first tap leaves it.
        const bool shotPending = !options_.shotsDir.empty() && done_.empty() && !shotsTaken_.count("start");
        if (ready && !shotPending && frames_ % 30 == 0) { // a tap now and then until the level starts
            BuySkin(game);
            Tap(ScreenCentre());
        }
    }

    Chunk_AnswerBoard* ChooseBoard(GameController& game)
    {
        MapChunk* chunk = game.mapManager ? game.mapManager->GetCurrentChunk() : nullptr;
        if (!chunk)
            return nullptr;
        Chunk_AnswerBoard* right = chunk->GetRightAnswer();
        if (Engine::Uniform::Unit(rng_) < options_.accuracy || chunk->ErrorId.empty())
            return right;
        const auto pick = Engine::Uniform::Int(rng_, 0, static_cast<int64_t>(chunk->ErrorId.size()) - 1);
        const int32_t id = chunk->ErrorId[static_cast<size_t>(pick)];
        Chunk_AnswerBoard* wrong = id >= 0 && id < static_cast<int32_t>(chunk->AnswerBoards.size())
            ? chunk->AnswerBoards[static_cast<size_t>(id)].Get()
            : nullptr;
        return wrong ? wrong : right;
    }

    void Play(GameController& game)
    {
        if (GameScreens::Get<UIGameWin>("UIGameWin")) {
            winSeenFrame_ = frames_;
            record_.won = true;
            record_.rank = RankFor(record_.level - 1); // the new rank of the level just won
            phase_ = Phase::Ended;
            return;
        }
        if (UIGameFail* fail = GameScreens::Get<UIGameFail>("UIGameFail")) {
            // With screenshots asked for, the first fail screen is taken before it is answered.
            if (!options_.shotsDir.empty() && !shotsTaken_.count("fail"))
                return;
            // A revival already asked for on this screen: its advert may still be loading.
            if (fail == revivalScreen_.Get()) {
                if (frames_ - revivalFrame_ >= 120) {
                    revivalFrame_ = frames_;
                    fail->BtnReplay();
                }
                return;
            }
            // The round of the last death: where the level was lost when no revival is left.
            record_.deathRound = game.mapManager ? game.mapManager->CurrentId : 0;
            if (record_.revivals < options_.revivals) {
                ++record_.revivals;
                revivalScreen_ = Engine::Ref<UIGameFail>(fail);
                revivalFrame_ = frames_;
                fail->BtnReplay();
            } else {
                EndLevel();
                fail->BtnGiveUp();
            }
            return;
        }
        if (!game.canTouch) {
            tapDue_ = -1;
            return;
        }
        // With screenshots asked for, the first open answers are taken before the tap.
        if (!options_.shotsDir.empty() && done_.empty() && !shotsTaken_.count("answers"))
            return;
        if (tapDue_ < 0) {
            // A player reads the boards for a moment before choosing.
            tapDue_ = frames_ + Engine::Uniform::Int(rng_, 20, 70);
            target_ = Engine::Ref<Chunk_AnswerBoard>(ChooseBoard(game));
            return;
        }
        if (frames_ < tapDue_)
            return;
        Chunk_AnswerBoard* board = target_.Get();
        Engine::Vector2 point;
        if (board && BoardPoint(game, *board, point)) {
            Tap(point);
            tapDue_ = frames_ + 10; // again if the tap did not take
        } else {
            tapDue_ = frames_ + 5;
        }
    }

    // The prize notice, of the wheel's prize or of a bought skin: a second's look, then its
    // claim control. The wheel's prize is written down when the notice opens.
    bool AnswerNotice()
    {
        UIGamePropGetInfo* notice = GameScreens::Get<UIGamePropGetInfo>("UIGamePropGetInfo");
        if (!notice) {
            noticeSeenFrame_ = -1;
            noticeTapDue_ = -1;
            return false;
        }
        if (noticeSeenFrame_ < 0) {
            noticeSeenFrame_ = frames_;
            noticeTapDue_ = frames_ + 60;
            if (UIGameLottery* wheel = GameScreens::Get<UIGameLottery>("UIGameLottery")) {
                const size_t sector = static_cast<size_t>(wheel->rotate ? wheel->rotate->id : 0);
                out_ << fmt::format("lottery sector={} prize={} count={} coins={} skin={}\n", sector,
                    LototeryItemTypeName(wheel->LototeryTypeData[sector]), wheel->LototeryCountData[sector],
                    GameDefine::money, GameDefine::PlayerSkinId);
            }
        }
        // With screenshots asked for, the first notice is taken before it is answered.
        if (!options_.shotsDir.empty() && !shotsTaken_.count("prize"))
            return true;
        if (frames_ >= noticeTapDue_ && TapShownControl(*notice->transform(), "Card/Btn_Close"))
            noticeTapDue_ = frames_ + 30; // again if the tap did not take
        return true;
    }

    // A tap on the middle of the button at `path` under `root` once a player can see and use
    // it: active, interactable and fully faded in. False while it cannot be pressed.
    bool TapShownControl(Engine::Transform& root, std::string_view path)
    {
        Engine::Transform* found = root.Find(path);
        auto* button = found ? found->GetComponent<Engine::Button>() : nullptr;
        auto* rect = found ? dynamic_cast<Engine::RectTransform*>(found) : nullptr;
        if (!button || !rect || !button->gameObject()->activeInHierarchy() || !button->IsInteractable())
            return false;
        const Engine::CanvasGroup::Effect shown = Engine::CanvasGroup::Combined(button->gameObject());
        if (shown.alpha < 0.99f || !shown.interactable || !shown.blocksRaycasts)
            return false;
        const Engine::Rect r = rect->WorldRect();
        Tap({ r.x + r.width * 0.5f, r.y + r.height * 0.5f });
        return true;
    }

    // The wheel after every third level: the free spin, then on once its prize is claimed.
    void PlayLottery()
    {
        UIGameLottery* wheel = GameScreens::Get<UIGameLottery>("UIGameLottery");
        if (!wheel) {
            lotterySeenFrame_ = -1;
            return;
        }
        if (lotterySeenFrame_ < 0)
            lotterySeenFrame_ = frames_;
        if (frames_ - lotterySeenFrame_ < 30)
            return;
        // With screenshots asked for, the wheel is taken before the spin.
        if (!options_.shotsDir.empty() && !shotsTaken_.count("lottery"))
            return;
        if (wheel->spin && wheel->spin->activeSelf())
            wheel->OnSpin();
        else if (wheel->next && wheel->next->activeSelf())
            wheel->OnNext();
    }

    // Before the start: the cheapest locked skin when the coins reach its price.
    void BuySkin(GameController& game)
    {
        UIGameSkin* list = game.uIGameSkin.Get();
        auto roles = RoleData::GetInstance();
        if (!list || !roles || list->uIGame_Skin_CardItems.empty())
            return;
        int32_t best = -1;
        // The strict comparison keeps the lower id on equal prices. With 500 coins and locked
        // skins at 300, 200, 200 and 600, ids 0 to 3, it ends with id 1.
        for (int32_t id = 0; id < static_cast<int32_t>(roles->dataList.size()); ++id)
            if (roles->GetStatus(id) == 0 && roles->dataList[static_cast<size_t>(id)].Price <= GameDefine::money
                && (best < 0
                    || roles->dataList[static_cast<size_t>(id)].Price
                        < roles->dataList[static_cast<size_t>(best)].Price))
                best = id;
        if (best < 0 || !list->Card(best))
            return;
        const int32_t before = GameDefine::money;
        if (list->Choose(best))
            out_ << fmt::format(
                "skin bought id={} price={} coins={}\n", best, before - GameDefine::money, GameDefine::money);
    }

    // On the win screen the continue control is pressed as a player would: once it has faded
    // in after the entrance, by a tap on its middle. The level ends with that tap (its coins
    // were paid when the screen opened); the close, the level-end advert and the wheel follow.
    // A run that logs sounds stays for the fireworks and takes the advert reward through its
    // button instead, so the click and the coins landing on the counter are heard too; the
    // screen closes itself once they have landed.
    void LeaveWin()
    {
        UIGameWin* win = GameScreens::Get<UIGameWin>("UIGameWin");
        if (!win && rewardTapped_) {
            rewardTapped_ = false;
            winSeenFrame_ = -1;
            EndLevel();
            return;
        }
        if (!win || winSeenFrame_ < 0 || frames_ < winTapDue_)
            return;
        // With screenshots asked for, the first win card is taken before it is left.
        if (!options_.shotsDir.empty() && done_.empty() && !shotsTaken_.count("win"))
            return;
        const int32_t coins = win->levelCoins;
        if (options_.soundLog) {
            if (!rewardTapped_ && frames_ - winSeenFrame_ >= 240) {
                record_.coins = coins;
                rewardTapped_ = TapShownControl(*win->transform(), "Buttons/Btn_Reward");
            }
            return;
        }
        if (!TapShownControl(*win->transform(), "Buttons/Btn_Next"))
            return;
        winTapDue_ = frames_ + 30; // again if the tap did not take
        if (!recorded_) {
            record_.coins = coins;
            EndLevel();
        }
    }

    void EndLevel()
    {
        if (recorded_)
            return;
        recorded_ = true;
        phase_ = Phase::Ended;
        record_.frames = frames_ - levelStartFrame_;
        record_.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - levelStart_).count();
        const LevelRecord& r = record_;
        out_ << fmt::format("level {} {} round={} revivals={} coins={} rank={} frames={} wall_ms={:.0f}\n", r.level,
            r.won ? "won" : "lost", r.deathRound < 0 ? std::string("-") : std::to_string(r.deathRound), r.revivals,
            r.coins, r.won ? std::to_string(r.rank) : std::string("-"), r.frames, r.wallMs);
        done_.push_back(record_);
        const int32_t played = static_cast<int32_t>(done_.size());
        if (std::find(options_.memoryAt.begin(), options_.memoryAt.end(), played) != options_.memoryAt.end())
            PrintMemory(played);
        out_.flush();
    }

    // The process's resident size now and the bytes the allocator hands out (live heap).
    void PrintMemory(int32_t played)
    {
        long pages = 0, resident = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
                resident = 0;
            std::fclose(statm);
        }
        const double rssMb = static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
#ifdef __EMSCRIPTEN__
        const struct mallinfo heap = ::mallinfo(); // a page's allocator has no wide counters
#else
        const struct mallinfo2 heap = ::mallinfo2();
#endif
        out_ << fmt::format("memory levels={} rss_mb={:.1f} heap_mb={:.1f}\n", played, rssMb,
            static_cast<double>(heap.uordblks + heap.hblkhd) / 1048576.0);
    }

    void Shot(const char* name)
    {
        if (shotsTaken_.count(name))
            return;
        // Marked as taken before saving, so a failed save is not repeated each frame, and the bot,
        // which holds back at the start, fail and lottery screens until the name is present, goes
        // on regardless.
        shotsTaken_.insert(name);
        const std::string path = options_.shotsDir + "/" + name + ".png";
        if (host_.SaveScreenshot(path))
            out_ << "screenshot " << path << " at frame " << frames_ << "\n";
    }

    // The moments of the first level worth a look, a little after each has begun, and the
    // first fail screen, lottery wheel and prize notice of the run.
    void Shots()
    {
        if (options_.shotsDir.empty())
            return;
        // Game seconds, so that a window run with its own frame times shows the same moments.
        const double t = host_.runtime().time().unscaledTime;
        auto after = [&](double& since, bool now, double seconds, const char* name) {
            if (!now && since < 0)
                return;
            if (since < 0)
                since = t;
            if (t - since >= seconds)
                Shot(name);
        };
        after(failFrame_, GameScreens::IsOpen("UIGameFail"), 1.0, "fail");
        after(lotteryFrame_, GameScreens::IsOpen("UIGameLottery"), 1.0, "lottery");
        after(prizeFrame_, GameScreens::IsOpen("UIGamePropGetInfo"), 0.8, "prize");
        GameController* game = controller_.Get();
        if (!game || !done_.empty())
            return;
        // The home once the loading cover has faded.
        after(readyFrame_,
            phase_ == Phase::WaitStart && game->roleManager && game->roleManager->player
                && !GameScreens::IsOpen("UIChangeScene") && !GameScreens::IsOpen("UILoading"),
            1.0, "start");
        const UI_GamePlay* display = game->ui_GamePlay.Get();
        const UI_VideoPlayer* clip = display ? display->uI_VideoPlayer.Get() : nullptr;
        after(clipFrame_, clip && clip->shown, 1.5, "question");
        after(answersFrame_, game->canTouch, 1.0, "answers");
        after(resultFrame_, wasRoundStart_ && !game->isRoundStart, 1.4, "fall");
        wasRoundStart_ = game->isRoundStart;
        // The player back on the board after the first revival.
        if (GameScreens::IsOpen("UIGameFail"))
            sawFail_ = true;
        after(revivedFrame_, sawFail_ && game->status == 1 && !GameScreens::IsOpen("UIGameFail"), 0.5, "revived");
        after(endFrame_, game->mapManager && game->mapManager->isEnd(), 4.5, "staircase");
        const GameEnding* ending = game->gameEnding.Get();
        const Engine::GameObject* fireworks = ending ? ending->fireWork.Get() : nullptr;
        after(topFrame_, fireworks && fireworks->activeSelf(), 0.3, "top");
        // The win card once its entrance is over (level track, completion line, reward and
        // continue all in), with no advert over it.
        const Engine::Sdk::SimulatedAdSdk* sim = Tern::Sdk::Helper::SdkHelper::Simulator();
        if (!sim || !sim->Showing())
            after(winFrame_, GameScreens::IsOpen("UIGameWin"), 3.5, "win");
    }

    // What the game is doing, compared frame to frame; any change is progress.
    [[nodiscard]] std::string Signature() const
    {
        std::string s;
        if (Engine::Scene* scene = host_.runtime().scenes().GetActiveScene())
            s += scene->name();
        if (Engine::GameObject* go = Engine::GameObject::Find("GameEnter"))
            if (auto* boot = go->GetComponent<GameEnter>())
                s += fmt::format("|boot{}|{}", boot->status, boot->loadTimes);
        if (GameController* game = controller_.Get()) {
            s += fmt::format("|st{}|t{}|r{}", game->status, game->canTouch, game->isRoundStart);
            if (game->mapManager)
                s += fmt::format("|c{}", game->mapManager->CurrentId);
            if (game->roleManager)
                if (RoleController* p = game->roleManager->player.Get()) {
                    const Engine::Vector3 at = p->transform()->position();
                    // Rounding to one decimal hides tiny movements: x = 2.31 and x = 2.34 both
                    // print 2.3 and do not count as progress.
                    s += fmt::format("|p{:.1f},{:.1f},{:.1f}", at.x, at.y, at.z);
                }
        }
        for (const char* screen : { "UILoading", "UIChangeScene", "UIGameEnter", "UIGameWin", "UIGameFail",
                 "UIGameLottery", "UIGamePropGetInfo" })
            if (GameScreens::IsOpen(screen))
                s += std::string("|") + screen;
        return s;
    }

    const char* Stalled()
    {
        std::string now = Signature();
        if (now != signature_) {
            signature_ = std::move(now);
            lastProgress_ = host_.runtime().time().unscaledTime;
            return nullptr;
        }
        if (host_.runtime().time().unscaledTime - lastProgress_ < kStallSeconds)
            return nullptr;
        // Kept in a member because the caller gets a pointer into the string, which would dangle
        // if the string were a local.
        stalledIn_ = signature_.empty() ? std::string("(no scene)") : signature_;
        return stalledIn_.c_str();
    }

    Engine::Host& host_;
    AutoplayOptions options_;
    std::ostream& out_;
    std::mt19937 rng_;
    Engine::Ref<GameController> controller_;
    Engine::Ref<Chunk_AnswerBoard> target_;
    Engine::Ref<UIGameFail> revivalScreen_;
    int64_t revivalFrame_ = 0;
    int64_t serviceWait_ = 0;
    Phase phase_ = Phase::Boot;
    LevelRecord record_;
    std::vector<LevelRecord> done_;
    int64_t frames_ = 0;
    int64_t levelStartFrame_ = 0;
    int64_t tapDue_ = -1;
    int64_t winSeenFrame_ = -1;
    bool rewardTapped_ = false;
    int64_t winTapDue_ = -1;
    int64_t lotterySeenFrame_ = -1;
    int64_t noticeSeenFrame_ = -1;
    int64_t noticeTapDue_ = -1;
    bool recorded_ = false;
    std::set<std::string> shotsTaken_;
    double readyFrame_ = -1, clipFrame_ = -1, answersFrame_ = -1, resultFrame_ = -1, endFrame_ = -1, topFrame_ = -1,
           winFrame_ = -1;
    double revivedFrame_ = -1;
    bool sawFail_ = false;
    double failFrame_ = -1, lotteryFrame_ = -1, prizeFrame_ = -1;
    bool wasRoundStart_ = false;
    std::string_view musicState_ = "silent";
    Clock::time_point levelStart_ = Clock::now();
    std::string signature_;
    std::string stalledIn_;
    Clock::time_point start_ = Clock::now();
    bool stalled_ = false;
    std::unique_ptr<SoundLog> sounds_; // listening from the first frame to the bot's end
    double lastProgress_ = 0;
};

} // namespace

int RunAutoplay(Engine::Host& host, const AutoplayOptions& options, std::ostream& out)
{
    // On the heap and shared by the two closures: in a browser the page's frame loop
    // calls them long after this function's frame is gone.
    auto bot = std::make_shared<Bot>(host, options, out);
    auto frame = [bot] { return bot->Frame(); };
    auto finished = [bot] { return bot->Finish(); };
    return Engine::Host::Loop(frame, finished);
}
