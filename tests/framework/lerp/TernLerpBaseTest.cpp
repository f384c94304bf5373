// The lerp entry point: curves, events and their order, the "SetPercent" message, progress
// tweens, and how groups map their progress onto members.
#include "framework/lerp/TernLerpGroup.h"
#include "platform/tween/Ease.h"
#include "tests/framework/lerp/LerpFixture.h"

#include <any>
#include <string>

using namespace Tern::Lerp;
using LerpTests::ExpectSequence;
using LerpTests::RecordingLerp;

namespace {

using TernLerpBaseTest = LerpTests::LerpTest;

TEST_F(TernLerpBaseTest, TheCurveShapesTheTargetButEventsSeeTheRawProgress)
{
    auto* lerp = Make<RecordingLerp>("Lerp", [](RecordingLerp& l) {
        l.isCurve = true;
        // The curve falls from 1 to 0, so an input of 0.6 reaches the target as 0.4.
        l.curve = Engine::AnimationCurve::Linear(0, 1, 1, 0); // reversed
    });
    int fired = 0;
    lerp->eventData.emplace_back(0.5f, [&] { ++fired; });
    lerp->Lerp(0.6f);
    ExpectSequence(lerp->applied, { 0.4f });
    EXPECT_FLOAT_EQ(lerp->percent, 0.6f);
    // The shaped value 0.4 lies below the event's 0.5. It fires because the raw 0.6 is what gets
    // compared, and percent keeps the raw value too.
    EXPECT_EQ(fired, 1);
    lerp->Lerp(0.9f);
    EXPECT_EQ(fired, 1) << "an event fires once per pass";
}

TEST_F(TernLerpBaseTest, EventsFireInListOrderAndSeveralAtOnce)
{
    auto* lerp = Make<RecordingLerp>("Lerp", [](RecordingLerp&) {});
    std::string order;
    // Deliberately out of order by value: the list is walked from front to back, so "c" at 0.8
    // fires before "b" at 0.5 when both are due.
    lerp->eventData.emplace_back(0.8f, [&] { order += "c"; });
    lerp->eventData.emplace_back(0.0f, [&] { order += "a"; });
    lerp->eventData.emplace_back(0.5f, [&] { order += "b"; });
    lerp->eventData.emplace_back(0.5f, nullptr); // no listeners: marked, nothing called
    // A threshold of 0 fires at progress 0, so the comparison includes equality.
    lerp->Lerp(0.0f);
    EXPECT_EQ(order, "a");
    lerp->Lerp(1.0f);
    // "a" is already marked from the call before, so this pass adds just "c" and "b".
    EXPECT_EQ(order, "acb");
    EXPECT_TRUE(lerp->eventData[3].isExec);
    // Clears the marks, after which all three listeners are due again and run in list order:
    // "cab".
    lerp->CleanExec(false);
    lerp->Lerp(1.0f);
    EXPECT_EQ(order, "acbcab");
}

TEST_F(TernLerpBaseTest, AListenerMayAddEventsWhileEventsFire)
{
    auto* lerp = Make<RecordingLerp>("Lerp", [](RecordingLerp&) {});
    int late = 0;
    // Eight appends from inside a listener can make the list move its storage, so the firing loop
    // must not keep a reference or iterator into it across the call.
    lerp->eventData.emplace_back(0.1f, [&] {
        for (int i = 0; i < 8; ++i)
            lerp->eventData.emplace_back(0.2f, [&] { ++late; });
    });
    // The new events sit at 0.2, below 0.5, so they are due in the very call that added them.
    lerp->Lerp(0.5f);
    EXPECT_EQ(late, 8) << "events appended during the pass are checked in the same pass";
}

TEST_F(TernLerpBaseTest, SetPercentAppliesWithoutEventsAndAnswersTheMessage)
{
    auto* lerp = Make<RecordingLerp>("Lerp", [](RecordingLerp&) {});
    int fired = 0;
    // With a threshold of 0 this event would fire on any ordinary Lerp, so a count of 0 shows that
    // SetPercent bypasses events.
    lerp->eventData.emplace_back(0.0f, [&] { ++fired; });
    lerp->SetPercent(0.7f);
    // The message carries an untyped value. Double, int and float payloads are each converted and
    // applied; the string further down is ignored and leaves no entry.
    lerp->gameObject()->SendMessage("SetPercent", 1.0);
    lerp->gameObject()->SendMessage("SetPercent", 0);
    lerp->gameObject()->SendMessage("SetPercent", 0.25f);
    lerp->gameObject()->SendMessage("SetPercent", std::string("x"), Engine::SendMessageOptions::DontRequireReceiver);
    ExpectSequence(lerp->applied, { 0.7f, 1, 0, 0.25f });
    EXPECT_EQ(fired, 0);
}

TEST_F(TernLerpBaseTest, AnimationToTweensFromTheCurrentPercentWithEvents)
{
    auto* lerp = Make<RecordingLerp>("Lerp", [](RecordingLerp&) {});
    int fired = 0;
    lerp->eventData.emplace_back(1.0f, [&] { ++fired; });
    lerp->SetPercent(0.5f);
    // A single argument is the duration, and the target is then 1. Linear easing puts the halfway
    // value at 0.5 + 0.5 x 0.5 = 0.75, and the wide tolerance covers the frame step.
    lerp->AnimationTo(0.5f)->SetEase(Engine::Ease::Linear);
    StepSeconds(0.25);
    EXPECT_NEAR(lerp->percent, 0.75f, 0.05f);
    EXPECT_EQ(fired, 0);
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(lerp->percent, 1.0f);
    EXPECT_EQ(fired, 1);

    // With two arguments the first is the target and the second the duration, here back to 0 in
    // 0.2 s.
    lerp->AnimationTo(0.0f, 0.2f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(lerp->percent, 0.0f);
}

TEST_F(TernLerpBaseTest, AProgressTweenStopsWithItsComponent)
{
    auto* lerp = Make<RecordingLerp>("Lerp", [](RecordingLerp&) {});
    // The handle is kept so that the tween can still be queried after its component is gone.
    auto tween = lerp->AnimationTo(1.0f);
    StepSeconds(0.2);
    Engine::Destroy(lerp->gameObject());
    StepSeconds(1.0);
    EXPECT_FALSE(tween->IsActive());
}

struct NodeCase {
    std::string name;
    float minInGroup, maxInGroup;
    Engine::AnimationCurve curve;
    // Pairs with memberGets by index: each group progress yields exactly one value on the member,
    // even when it lies outside the node's range.
    std::vector<float> groupProgress;
    std::vector<float> memberGets;
};

TEST_F(TernLerpBaseTest, GroupNodesRunTheirCurveOverTheirOwnRange)
{
    const auto linear = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Group progress is mapped onto the node's range, clamped to 0 to 1, then passed through the
    // curve. In 0.2 to 0.6, progress 0.4 gives 0.2 / 0.4 = 0.5; in 1 to 0, 0.25 gives -0.75 / -1 =
    // 0.75. The curve's output is not clamped, so the last row reaches 3.
    const NodeCase cases[] = {
        { "range 0.2 to 0.6", 0.2f, 0.6f, linear, { 0, 0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1 }, { 0, 0, 0, 0.5f, 1, 1, 1 } },
        { "whole range", 0, 1, linear, { -0.5f, 0.3f, 1.5f }, { 0, 0.3f, 1 } },
        { "empty range holds curve(0)", 0.5f, 0.5f, Engine::AnimationCurve::Linear(0, 0.3f, 1, 0.9f), { 0, 0.5f, 1 },
            { 0.3f, 0.3f, 0.3f } },
        { "reversed range", 1, 0, linear, { 0, 0.25f, 1 }, { 1, 0.75f, 0 } },
        { "node curve shapes the member", 0, 1, Engine::AnimationCurve::Linear(0, 1, 1, 3), { 0, 0.5f, 1 },
            { 1, 2, 3 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new member and group for each row, so no recorded values carry over.
        auto* member = Make<RecordingLerp>("Member", [](RecordingLerp&) {});
        auto* group = Make<TernLerpGroup>("Group", [&](TernLerpGroup& g) {
            g.groupNode.push_back({ c.minInGroup, c.maxInGroup, c.curve, member });
        });
        for (float p : c.groupProgress)
            group->Lerp(p);
        ExpectSequence(member->applied, c.memberGets);
    }
}

TEST_F(TernLerpBaseTest, GroupMembersFireTheirOwnEvents)
{
    auto* member = Make<RecordingLerp>("Member", [](RecordingLerp&) {});
    int fired = 0;
    member->eventData.emplace_back(1.0f, [&] { ++fired; });
    auto* group = Make<TernLerpGroup>("Group", [&](TernLerpGroup& g) {
        // The node spans the first half of the group: 0.4 reaches the member as 0.8, short of its
        // event at 1, while 0.5 arrives as 1 and fires it.
        g.groupNode.push_back({ 0.0f, 0.5f, Engine::AnimationCurve::Linear(0, 0, 1, 1), member });
    });
    group->Lerp(0.4f);
    EXPECT_EQ(fired, 0);
    group->Lerp(0.5f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TernLerpBaseTest, GroupInitDropsDeadNodesAndInitsTheOthersInOrder)
{
    auto* a = Make<RecordingLerp>("A", [](RecordingLerp&) {});
    auto* dead = Make<RecordingLerp>("Dead", [](RecordingLerp&) {});
    auto* b = Make<RecordingLerp>("B", [](RecordingLerp&) {});
    auto* group = Make<TernLerpGroup>("Group", [](TernLerpGroup&) {});
    group->AddNode(a);
    group->AddNode(dead);
    group->AddNode(nullptr);
    group->AddNode(b);
    // Destroyed after being added, so the group still lists a node whose target no longer exists,
    // next to the one added as null.
    Engine::DestroyImmediate(dead->gameObject());
    // Set by hand so that the reset to 0 in Init can be seen.
    group->percent = 0.4f;
    // The member may have been initialised before this point, so the check below counts the
    // increase and not the total.
    const int aInits = a->inits;
    group->Init();
    // Of the four nodes, the destroyed one and the null one are removed, and the survivors keep
    // their order.
    ASSERT_EQ(group->groupNode.size(), 2u);
    EXPECT_EQ(group->groupNode[0].lerp.Get(), a);
    EXPECT_EQ(group->groupNode[1].lerp.Get(), b);
    EXPECT_FLOAT_EQ(group->percent, 0.0f);
    EXPECT_EQ(a->inits, aInits + 1);
}

} // namespace
