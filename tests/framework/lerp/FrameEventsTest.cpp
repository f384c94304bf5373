// Frame events on clips, timeline progress events and delayed callback chains.
#include "framework/lerp/AnimationFrameController.h"
#include "framework/lerp/AnimationFrameEventController.h"
#include "framework/lerp/ClipLibrary.h"
#include "framework/lerp/DirectorEventController.h"
#include "framework/lerp/TimeLineEvent.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayableDirector.h"
#include "tests/framework/lerp/LerpFixture.h"

#include <any>
#include <memory>
#include <string>

using namespace Tern;
using TernFramework::Core::CallbackList;

namespace {

// Wraps one listener in a CallbackList that the caller owns, the form in which the event entries
// below take their callbacks. An entry may hold nullptr instead when it has nothing to call.
std::unique_ptr<CallbackList> Calls(std::function<void()> listener)
{
    auto list = std::make_unique<CallbackList>();
    list->AddListener(std::move(listener));
    return list;
}

// Counts a message sent to its object.
class MessageCounter : public Engine::Behaviour {
public:
    int count = 0;
    MessageCounter()
    {
        // The payload is ignored, so the count shows how often the message arrived and not what
        // came with it.
        OnMessage("Boom", [this](const std::any&) { ++count; });
    }
};

class FrameEventsTest : public LerpTests::LerpTest {
protected:
    // These three stay null until MakeBody runs. The chain and EventCall tests leave them unset
    // because they need no animated object.
    Engine::GameObject* body = nullptr;
    Engine::AnimationPlayer* player = nullptr;
    // Shared with the library on the body, so a test sees the very events a controller puts on the
    // clip.
    std::shared_ptr<Engine::AnimationClip> clip;

    // An animated object whose library holds a 2 s clip "Attack".
    void MakeBody()
    {
        body = Engine::GameObject::Create("Body");
        player = body->AddComponent<Engine::AnimationPlayer>();
        clip = std::make_shared<Engine::AnimationClip>("Attack", 2.0f, false);
        // "Idle" stands first, so a controller that took the first clip instead of matching the
        // name would leave "Attack" without events.
        body->AddComponent<Lerp::ClipLibrary>()->clips
            = { std::make_shared<Engine::AnimationClip>("Idle", 1.0f, true), clip };
    }
};

TEST_F(FrameEventsTest, AFractionOfATwoSecondClipShowsItsEffectAtOneSecond)
{
    MakeBody();
    auto* effect = Engine::GameObject::Create("Effect");
    auto* counter = effect->AddComponent<MessageCounter>();
    // Hidden beforehand, so that becoming active can be put down to the frame event.
    effect->SetActive(false);
    auto* controller = Add<AnimationFrameController>(body, [&](AnimationFrameController& c) {
        c.animator = player;
        c.isPercent = true;
        // With isPercent the progress is a fraction of the clip: 0.5 x 2 s = 1.0 s. "Missing"
        // matches no clip in the library and must be passed over without disturbing the other
        // entry.
        c.events = { { "Attack", 0.5f, effect, "Boom", 0.5f }, { "Missing", 0.1f, effect, "", 0 } };
    });
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_FLOAT_EQ(clip->events()[0].time, 1.0f);

    player->Play(clip, 0);
    // The two steps end at 0.95 s and 1.05 s, on either side of the event at 1.0 s, with room for
    // frame rounding.
    StepSeconds(0.95);
    EXPECT_FALSE(effect->activeSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(counter->count, 1);
    // Now at 1.65 s. The effect appeared at about 1.0 s and lives 0.5 s, so it is due to vanish at
    // about 1.5 s.
    StepSeconds(0.6);
    EXPECT_FALSE(effect->activeSelf()) << "hidden again after effectLive seconds";

    // Destroyed at once rather than at the end of a frame, so the clip can be checked on the next
    // line.
    Engine::DestroyImmediate(controller);
    EXPECT_TRUE(clip->events().empty()) << "the named clips lose their events with the controller";
}

TEST_F(FrameEventsTest, WithoutIsPercentTheProgressIsInSeconds)
{
    MakeBody();
    Add<AnimationFrameController>(body, [&](AnimationFrameController& c) {
        c.animator = player;
        // The same kind of entry with isPercent left at its default: 0.3 stays 0.3 s and is not
        // scaled to 0.6 s.
        c.events = { { "Attack", 0.3f, {}, "", 0 } };
    });
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_FLOAT_EQ(clip->events()[0].time, 0.3f);
    EXPECT_EQ(clip->events()[0].intParameter, 0);
}

TEST_F(FrameEventsTest, OnlyTheRegisteringControllerReactsToItsClipEvents)
{
    MakeBody();
    std::string heard;
    // The listeners outlive this lambda's call, so they copy the tag. They share `heard` by
    // reference to record the order across both controllers.
    auto make = [&](const std::string& tag) {
        return Add<AnimationFrameEventController>(body, [&](AnimationFrameEventController& c) {
            c.events.push_back({ "Attack", 0.25f, Calls([&heard, tag] { heard += tag + "0 "; }) });
            c.events.push_back({ "Attack", 0.75f, Calls([&heard, tag] { heard += tag + "1 "; }) });
        });
    };
    auto* a = make("a");
    auto* b = make("b");
    // No animator was configured, so the controller has found the player on its own object.
    EXPECT_EQ(a->animator.Get(), player);
    // Both controllers write to the one shared clip, two entries each. The string parameter
    // carries the owner's instance identifier and the entry index, which lets a controller tell
    // its own events from the other's.
    ASSERT_EQ(clip->events().size(), 4u);
    EXPECT_EQ(clip->events()[0].stringParameter, std::to_string(a->GetInstanceID()) + ",0");

    // The entries are fractions of the 2 s clip, so they fall at 0.5 s and 1.5 s. The steps end at
    // 1.0 s and 2.1 s, taking in one pair each.
    player->Play(clip, 0);
    StepSeconds(1.0);
    EXPECT_EQ(heard, "a0 b0 ");
    StepSeconds(1.1);
    EXPECT_EQ(heard, "a0 b0 a1 b1 ");

    heard.clear();
    // Controller a has an entry 0 of its own, so silence here shows that the identifier is
    // compared before the index is used.
    a->FrameFunEvent(std::to_string(b->GetInstanceID()) + ",0");
    EXPECT_EQ(heard, "") << "another component's identifier";
    Engine::LogCapture log;
    // An index that is not a number calls nothing and is logged with the offending text. The
    // capture has to exist before this call to catch the line.
    a->FrameFunEvent("12,x");
    a->FrameFunEvent(std::to_string(a->GetInstanceID()) + ",9"); // no such entry
    EXPECT_EQ(heard, "");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "12,x"));
}

TEST_F(FrameEventsTest, EventCallTakesTheEntriesInTurnAndWraps)
{
    std::string calls;
    auto* controller = Make<AnimationFrameEventController>("Caller", [&](AnimationFrameEventController& c) {
        c.events.push_back({ "", 0, Calls([&] { calls += "1"; }) });
        // An entry without a callback still uses up its turn; the sequence does not skip ahead to
        // the next one.
        c.events.push_back({ "", 0, nullptr });
        c.events.push_back({ "", 0, Calls([&] { calls += "3"; }) });
    });
    for (int i = 0; i < 4; ++i)
        controller->EventCall();
    // Four calls over three entries: first, the empty one, third, then the first again. That
    // leaves the index at 4 mod 3 = 1.
    EXPECT_EQ(calls, "131");
    EXPECT_EQ(controller->index, 1);
}

class DirectorEventsTest : public LerpTests::LerpTest {
protected:
    Engine::PlayableDirector* director = nullptr;
    DirectorEventController* controller = nullptr;
    // Gathers "e" for the early event and "l" for the late one, so a single string shows both
    // order and repeats.
    std::string fired;

    void Build(bool playOnAwake)
    {
        auto* object = Engine::GameObject::Create("Timeline");
        {
            // Awake waits until this scope closes, so the controller wakes with the director's
            // settings and both events already in place.
            Engine::BuildScope scope;
            director = object->AddComponent<Engine::PlayableDirector>();
            // With a duration of one second the fractions 0.25 and 0.75 can be read directly as
            // seconds.
            director->duration = 1.0;
            director->playOnAwake = playOnAwake;
            controller = object->AddComponent<DirectorEventController>();
            controller->AddEventByPercent("early", 0.25f, [this] { fired += "e"; });
            controller->AddEventByPercent("late", 0.75f, [this] { fired += "l"; });
        }
    }
};

TEST_F(DirectorEventsTest, AStopBeforeTheEndFiresTheRemainingEvents)
{
    Build(false);
    EXPECT_EQ(controller->director.Get(), director);
    // 0.3 s is beyond the early event's time, so it would have fired if the controller ran on its
    // own clock.
    StepSeconds(0.3);
    EXPECT_EQ(fired, "") << "nothing is tracked before the timeline plays";
    director->Play();
    StepSeconds(0.5);
    EXPECT_EQ(fired, "e");
    // The late event at 0.75 has not been reached at 0.5 s. Stop fires it within the call, before
    // any further frame, and ends the tracking.
    director->Stop();
    EXPECT_EQ(fired, "el");
    EXPECT_EQ(controller->status, 0);

    director->Play(); // re-armed by the play notification
    StepSeconds(1.1);
    EXPECT_EQ(fired, "elel");
}

TEST_F(DirectorEventsTest, PauseStopsTrackingUntilThePlayResumes)
{
    Build(false);
    director->Play();
    StepSeconds(0.1);
    director->Pause();
    EXPECT_EQ(controller->status, 0);
    // The jump passes the early event's 0.25 while tracking is off, so nothing may fire yet.
    director->SetTime(0.5);
    StepSeconds(0.2);
    EXPECT_EQ(fired, "");
    director->Play();
    // The first tracked frames find the time at 0.5 or later and fire the skipped early event. The
    // late one at 0.75 is still ahead.
    StepSeconds(0.05);
    EXPECT_EQ(fired, "e");
}

TEST_F(DirectorEventsTest, APlayOnAwakeTimelineIsTrackedFromTheStart)
{
    Build(true);
    // No frame has run and nobody called Play, so tracking already began while the object was
    // being built.
    EXPECT_EQ(controller->status, 1);
    StepSeconds(0.5);
    EXPECT_EQ(fired, "e");
    StepSeconds(0.6);
    // 1.1 s in all takes the timeline beyond its end. Running out resets the status just as a Stop
    // does.
    EXPECT_EQ(fired, "el");
    EXPECT_EQ(controller->status, 0);
}

TEST_F(DirectorEventsTest, ADisabledControllerHearsNothing)
{
    Build(false);
    controller->SetEnabled(false);
    director->Play();
    director->Stop();
    EXPECT_EQ(fired, "");
    controller->SetEnabled(true); // subscribes once again, not twice
    // Called on a controller that is already enabled; the run below must still give one "e" and
    // one "l".
    controller->FixEnable();
    director->Play();
    director->Stop();
    EXPECT_EQ(fired, "el");
}

TEST_F(DirectorEventsTest, EventsByTimeUseTheTimelineDuration)
{
    Build(false);
    // Set before the event is added, because the time is turned into a fraction of the duration: 1
    // s / 4 s = 0.25.
    director->duration = 4.0;
    // Build already added two events, so the new one is last. A null listener leaves its mEvent
    // empty.
    controller->AddEventByTime("t", 1.0f, nullptr);
    EXPECT_FLOAT_EQ(controller->events.back().progress, 0.25f);
    EXPECT_EQ(controller->events.back().name, "t");
    EXPECT_FALSE(controller->events.back().mEvent);
}

TEST_F(FrameEventsTest, TimeLineChainFiresZeroDelaysWithTheirPredecessor)
{
    std::string fired;
    auto* chain = Make<TimeLineEvent>("Chain", [&](TimeLineEvent& t) {
        t.events.push_back({ 0.0f, Calls([&] { fired += "0"; }) });
        t.events.push_back({ 1.0f, Calls([&] { fired += "1"; }) });
        t.events.push_back({ 0.0f, Calls([&] { fired += "2"; }) });
    });
    // Creating the chain does not start it; the first entry waits for Begin even though its delay
    // is 0.
    EXPECT_EQ(chain->id, 0);
    EXPECT_FLOAT_EQ(chain->nextTime, 0.0f);
    chain->Begin();
    // No frame has passed: a leading zero delay fires inside Begin itself.
    EXPECT_EQ(fired, "0");
    StepSeconds(0.9);
    EXPECT_EQ(fired, "0");
    // The total of 1.05 s passes the one-second delay, and the zero delay after it fires in the
    // same step.
    StepSeconds(0.15);
    EXPECT_EQ(fired, "012");
}

TEST_F(FrameEventsTest, ASecondBeginRestartsTheChain)
{
    std::string fired;
    auto* chain = Make<TimeLineEvent>("Chain", [&](TimeLineEvent& t) {
        t.events.push_back({ 0.5f, Calls([&] { fired += "a"; }) });
        t.events.push_back({ 0.5f, Calls([&] { fired += "b"; }) });
    });
    chain->Begin();
    StepSeconds(0.3);
    // The first wait would have ended at 0.5 s. Restarting at 0.3 s moves "a" to 0.8 s and "b" to
    // 1.3 s, so the checks at 0.6, 0.9 and 1.4 s see nothing, "a" and "ab".
    chain->Begin();
    StepSeconds(0.3);
    EXPECT_EQ(fired, "") << "the first chain's wait was abandoned";
    StepSeconds(0.3);
    EXPECT_EQ(fired, "a");
    StepSeconds(0.5);
    EXPECT_EQ(fired, "ab");
}

} // namespace
