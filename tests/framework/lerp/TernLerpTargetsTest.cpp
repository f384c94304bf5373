// Each lerp target's formula at progress values inside and outside 0..1: transforms in both
// modes, UI layout, materials, graphics, curves through points, blend shapes, named float
// properties, fog and clips.
#include "framework/lerp/ClipLibrary.h"
#include "framework/lerp/TernLerpAnimationClip.h"
#include "framework/lerp/TernLerpBezier.h"
#include "framework/lerp/TernLerpFog.h"
#include "framework/lerp/TernLerpMaterial.h"
#include "framework/lerp/TernLerpProperty_Float.h"
#include "framework/lerp/TernLerpSkinmeshRenderBlendShape.h"
#include "framework/lerp/TernLerpSpline.h"
#include "framework/lerp/TernLerpTransform.h"
#include "framework/lerp/TernLerpUITargets.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "tests/framework/lerp/LerpFixture.h"

#include <string>

using namespace Tern::Lerp;
using Engine::Color;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

namespace {

using TernLerpTargetsTest = LerpTests::LerpTest;

// Compares axis by axis, so a failure names the axis that is off. The tolerance of 1e-4 absorbs
// rounding from the interpolation and from converting between local and world space; exact
// equality would be too strict for values such as 1 + 2 * 1.2.
void ExpectVec(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Alpha is compared along with the three colour channels, because the targets interpolate all
// four. The tolerance is ten times tighter than for vectors, as the expected channels stay within
// 0..1.
void ExpectColor(const Color& actual, const Color& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// One row drives one TernLerpTransform once. Both world and local positions are stored, since a
// type that writes the wrong space would still look right in one of them. The parent is only
// shifted, not turned or scaled, so world equals local plus (0, 5, 0) in each row.
struct TransformCase {
    TernLerpTransformType type;
    bool isValueCurve;
    float p;
    Vector3 world, local, scale; // expected; the parent sits at (0, 5, 0)
};

TEST_F(TernLerpTargetsTest, TransformPositionsAndScalesClampOrExtrapolate)
{
    using T = TernLerpTransformType;
    // Chosen off the 0..10 path on the x axis, so a position left alone cannot be mistaken for an
    // interpolated one. In world space it reads (7, 12, 7).
    const Vector3 rest(7, 7, 7); // where the object starts (local), untouched by the type
    // Moves run from x = 0 to 10 and scales from 1 to 3. At p = 1.2 without the curve flag
    // progress stops at 1, giving x = 10 and scale 3; with the flag it runs on to x = 12 and scale
    // 1 + 2 * 1.2 = 3.4. World types write the world position, so the local y becomes 0 - 5 = -5,
    // while local types leave local y at 0 and world y at 5. AnchoredPosition has no effect on a
    // plain transform.
    const TransformCase cases[] = {
        { T::Position, false, 0.5f, { 5, 0, 0 }, { 5, -5, 0 }, { 1, 1, 1 } },
        { T::Position, false, 1.2f, { 10, 0, 0 }, { 10, -5, 0 }, { 1, 1, 1 } },
        { T::Position, true, 1.2f, { 12, 0, 0 }, { 12, -5, 0 }, { 1, 1, 1 } },
        { T::Position, true, -0.5f, { -5, 0, 0 }, { -5, -5, 0 }, { 1, 1, 1 } },
        { T::PositionLocal, false, -0.5f, { 0, 5, 0 }, { 0, 0, 0 }, { 1, 1, 1 } },
        { T::PositionLocal, true, 1.2f, { 12, 5, 0 }, { 12, 0, 0 }, { 1, 1, 1 } },
        { T::Scale, false, 1.2f, { 7, 12, 7 }, rest, { 3, 3, 3 } },
        { T::Scale, true, 1.2f, { 7, 12, 7 }, rest, { 3.4f, 3.4f, 3.4f } },
        { T::TransAll, false, 0.5f, { 5, 0, 0 }, { 5, -5, 0 }, { 2, 2, 2 } },
        { T::TransAllLocal, true, 1.5f, { 15, 5, 0 }, { 15, 0, 0 }, { 4, 4, 4 } },
        { T::AnchoredPosition, false, 0.5f, { 7, 12, 7 }, rest, { 1, 1, 1 } },
    };
    // Each row builds its own parent and object, so a position or scale written by an earlier row
    // cannot satisfy a later one.
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "type " << static_cast<int>(c.type) << " curve " << c.isValueCurve << " p " << c.p);
        auto* parent = Engine::GameObject::Create("Parent");
        parent->transform()->SetPosition({ 0, 5, 0 });
        auto* object = Engine::GameObject::Create("Moved", parent->transform());
        object->transform()->SetLocalPosition(rest);
        // Both data pairs are filled for each type. That way a type that should touch only the
        // scale, or only the position, is caught if it writes the other as well.
        auto* lerp = Add<TernLerpTransform>(object, [&](TernLerpTransform& l) {
            l.type = c.type;
            l.isValueCurve = c.isValueCurve;
            l.moveData = { Vector3(0, 0, 0), Vector3(10, 0, 0) };
            l.scaleData = { Vector3(1), Vector3(3) };
        });
        lerp->Lerp(c.p);
        ExpectVec(object->transform()->position(), c.world);
        ExpectVec(object->transform()->localPosition(), c.local);
        // Rows that only move expect scale 1, the object's starting scale, although scaleData
        // holds a range up to 3.
        ExpectVec(object->transform()->localScale(), c.scale);
    }
}

TEST_F(TernLerpTargetsTest, TransformRotationsClampUnlessCurveDriven)
{
    auto* parent = Engine::GameObject::Create("Parent");
    // The parent's quarter turn makes local and world rotation differ by 90 degrees, which is what
    // tells RotationLocal and Rotation apart below.
    parent->transform()->SetRotation(Engine::QuaternionFromEuler({ 0, 90, 0 }));
    auto* object = Engine::GameObject::Create("Turned", parent->transform());
    auto* lerp = Add<TernLerpTransform>(object, [](TernLerpTransform& l) {
        l.type = TernLerpTransformType::RotationLocal;
        l.rotationData = { Engine::QuaternionIdentity(), Engine::QuaternionFromEuler({ 0, 90, 0 }) };
    });
    lerp->Lerp(0.5f);
    // Rotations are compared by the angle between them, in degrees, instead of by components,
    // because q and -q describe the same turn. Halfway between 0 and 90 degrees is 45.
    EXPECT_NEAR(
        Engine::QuaternionAngle(object->transform()->localRotation(), Engine::QuaternionFromEuler({ 0, 45, 0 })), 0.0f,
        0.5f);
    lerp->Lerp(1.2f);
    EXPECT_NEAR(Engine::QuaternionAngle(object->transform()->localRotation(), lerp->rotationData[1]), 0.0f, 0.5f);
    // The flag is read at each Lerp, so it can be switched on an existing target. Progress 1.2
    // then carries the turn to about 108 degrees. The bound of 95 lies between that and the
    // clamped 90, so it fails if clamping still applies.
    lerp->isValueCurve = true;
    lerp->Lerp(1.2f);
    EXPECT_GT(Engine::QuaternionAngle(object->transform()->localRotation(), lerp->rotationData[0]), 95.0f);

    lerp->type = TernLerpTransformType::Rotation; // world: the parent's 90 degrees do not add up
    lerp->isValueCurve = false;
    lerp->Lerp(1.0f);
    EXPECT_NEAR(Engine::QuaternionAngle(object->transform()->rotation(), lerp->rotationData[1]), 0.0f, 0.5f);
    // World 90 degrees under a parent already turned by 90 leaves no local turn. If the value had
    // been written locally, this angle would be 90.
    EXPECT_NEAR(
        Engine::QuaternionAngle(object->transform()->localRotation(), Engine::QuaternionIdentity()), 0.0f, 0.5f);
}

TEST_F(TernLerpTargetsTest, RectTransformMovesTheAnchoredPositionOnly)
{
    using T = TernLerpTransformType;
    struct Case {
        T type;
        float p;
        Vector2 anchored;
        float scale;
    };
    // The anchored position runs from (0, 0) to (100, 50) and the scale from 1 to 3.
    // AnchoredPosition clamps, so 1.5 ends at (100, 50) and not at (150, 75). Position and
    // PositionLocal leave the panel where it was. TransAllLocal moves and scales together: at 0.5
    // that is (50, 25) and 1 + 2 * 0.5 = 2.
    const Case cases[] = {
        { T::AnchoredPosition, 0.5f, { 50, 25 }, 1 },
        { T::AnchoredPosition, 1.5f, { 100, 50 }, 1 },
        { T::Position, 0.5f, { -3, -3 }, 1 },
        { T::PositionLocal, 0.5f, { -3, -3 }, 1 },
        { T::TransAllLocal, 0.5f, { 50, 25 }, 2 },
        { T::Scale, 0.5f, { -3, -3 }, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type));
        auto* rect = Engine::CreateUIObject("Panel", nullptr);
        // The start lies outside the moveData range, so an expected (-3, -3) proves that the type
        // wrote no anchored position.
        rect->SetAnchoredPosition({ -3, -3 });
        auto* lerp = Add<TernLerpRectTransform>(rect->gameObject(), [](TernLerpRectTransform& l) {
            l.moveData = { Vector2(0, 0), Vector2(100, 50) };
            l.scaleData = { Vector3(1), Vector3(3) };
        });
        // Set after the component was added: the type is looked up when Lerp runs, not fixed
        // during setup.
        lerp->type = c.type;
        lerp->Lerp(c.p);
        EXPECT_NEAR(rect->anchoredPosition().x, c.anchored.x, 1e-4f);
        EXPECT_NEAR(rect->anchoredPosition().y, c.anchored.y, 1e-4f);
        EXPECT_NEAR(rect->localScale().x, c.scale, 1e-4f);
    }
}

TEST_F(TernLerpTargetsTest, MaterialNodesChangeTheRenderersOwnInstance)
{
    // Two renderers share this one material. The target on the first must animate a private copy;
    // writing to the shared one would change the second object too.
    auto shared = std::make_shared<Engine::Material>(Color::white, "Shared");
    shared->SetFloat("_IsGrey", 0.0f);
    auto* a = Engine::GameObject::Create("A");
    auto* ra = a->AddComponent<Engine::MeshRenderer>();
    ra->SetSharedMaterial(shared);
    auto* b = Engine::GameObject::Create("B");
    b->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(shared);

    // One node per parameter kind. The grey node keeps the default type, which is the float one,
    // and the wind node keeps its default vector range, whose w comes out as 0.5 halfway. A single
    // Lerp applies all three nodes.
    auto* lerp = Add<TernLerpMaterial>(a, [](TernLerpMaterial& l) {
        TernLerpMaterialNode grey;
        grey.name = "_IsGrey";
        grey.floatParams = { 0.0f, 2.0f };
        TernLerpMaterialNode tint;
        tint.name = "mat_Skin";
        tint.type = MaterialParamsLerpType::Color;
        tint.colorParams = { Color(0, 0, 0, 1), Color(1, 0.5f, 0, 1) };
        TernLerpMaterialNode wind;
        wind.name = "_Wind";
        wind.type = MaterialParamsLerpType::Vector4;
        l.lerpData = { grey, tint, wind };
    });
    EXPECT_EQ(lerp->renderer.Get(), ra) << "linked to the renderer of its object";

    lerp->Lerp(0.5f);
    // Fetched after the first Lerp and kept, so the later checks also prove that further calls
    // write to the same instance instead of making a new copy each time.
    const Engine::Material* own = ra->material();
    EXPECT_FLOAT_EQ(own->GetFloat("_IsGrey"), 1.0f);
    ExpectColor(own->GetColor("mat_Skin"), Color(0.5f, 0.25f, 0, 1));
    EXPECT_FLOAT_EQ(own->GetVector("_Wind").w, 0.5f);
    // The shared material still holds 0 while the private copy reads 1, and the second renderer
    // still points at the shared object.
    EXPECT_FLOAT_EQ(shared->GetFloat("_IsGrey"), 0.0f);
    EXPECT_EQ(b->GetComponent<Engine::MeshRenderer>()->sharedMaterial(), shared);

    // Material parameters clamp at both ends: 1.5 gives the end value 2 instead of 3, and -1 gives
    // the start colour instead of negative channels.
    lerp->Lerp(1.5f);
    EXPECT_FLOAT_EQ(own->GetFloat("_IsGrey"), 2.0f);
    lerp->Lerp(-1.0f);
    ExpectColor(own->GetColor("mat_Skin"), Color(0, 0, 0, 1));
}

TEST_F(TernLerpTargetsTest, GraphicTargetsClampColoursButNotAlphaOrFill)
{
    const Color start(0, 0, 0, 0.5f), end(1, 1, 1, 1);
    // Image and CanvasGroup sit on one object, and three targets are added to it without being
    // told what to drive. Each links itself to the component it needs, and they don't disturb each
    // other because they write different fields.
    auto* ui = Engine::CreateUIObject("Graphic", nullptr)->gameObject();
    auto* image = ui->AddComponent<Engine::Image>();
    auto* group = ui->AddComponent<Engine::CanvasGroup>();
    auto* colour = Add<TernLerpGraphicsColor>(ui, [&](TernLerpGraphicsColor& l) {
        l.start = start;
        l.end = end;
    });
    auto* alpha = Add<TernLerpCanvasGroup>(ui);
    auto* fill = Add<TernLerpImageFill>(ui);
    auto* sprite = Engine::GameObject::Create("Sprite")->AddComponent<Engine::SpriteRenderer>();
    auto* spriteColour = Add<TernLerpSpriteColor>(sprite->gameObject(), [&](TernLerpSpriteColor& l) {
        l.start = start;
        l.end = end;
    });
    // Read before the first Lerp, so the switch happens while the fill target is being set up.
    EXPECT_EQ(image->type, Engine::Image::Type::Filled) << "linking the image switches it to filled";

    struct Case {
        float p;
        Color colour;
        float alpha;
    };
    // Colours stop at start and end, while the group's alpha receives the raw progress, even -0.5
    // or 1.5. In the middle row the colour's own alpha goes from 0.5 to 1, so half the way is 0.5
    // + 0.5 * 0.5 = 0.75.
    const Case cases[]
        = { { -0.5f, start, -0.5f }, { 0.5f, Color(0.5f, 0.5f, 0.5f, 0.75f), 0.5f }, { 1.5f, end, 1.5f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        // The four targets are driven through their common base, whose Lerp dispatches to each
        // formula with the same progress.
        for (TernLerpBase* l : std::initializer_list<TernLerpBase*> { colour, alpha, fill, spriteColour })
            l->Lerp(c.p);
        ExpectColor(image->color, c.colour);
        ExpectColor(sprite->color, c.colour);
        EXPECT_FLOAT_EQ(group->alpha, c.alpha);
    }
    // The fill amount is the progress itself, with no start or end value in between.
    fill->Lerp(0.3f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
}

TEST_F(TernLerpTargetsTest, BezierPointsInWorldAndLocalSpace)
{
    const Vector3 p0(0, 0, 0), p1(0, 2, 0), p2(2, 2, 0);
    // The point is (1-t)² p0 + 2(1-t)t p1 + t² p2. At 0.5 the weights are 0.25, 0.5 and 0.25, so x
    // = 0.25 * 2 = 0.5 and y = 0.5 * 2 + 0.25 * 2 = 1.5. The curve leans towards the control point
    // without reaching it.
    ExpectVec(TernLerpBezier::CalcPoint(p0, p1, p2, 0.5f), { 0.5f, 1.5f, 0 });
    ExpectVec(TernLerpBezier::CalcPoint(p0, p1, p2, 0), p0);
    ExpectVec(TernLerpBezier::CalcPoint(p0, p1, p2, 1), p2);
    // With t = 2 the weights are 1, -4 and 4: x = 4 * 2 = 8 and y = -4 * 2 + 4 * 2 = 0. The static
    // formula does not clamp.
    ExpectVec(TernLerpBezier::CalcPoint(p0, p1, p2, 2), { 8, 0, 0 }); // the parabola continues past 1

    auto* path = Engine::GameObject::Create("Path");
    path->transform()->SetPosition({ 10, 0, 0 });
    auto* mover = Engine::GameObject::Create("Mover");
    // Starting at z = 3, off the curve's plane, shows that the whole position is replaced and not
    // just x and y.
    mover->transform()->SetPosition({ 0, 0, 3 });
    auto configure = [&](TernLerpBezier& l) {
        l.start = p0;
        l.control = p1;
        l.end = p2;
        l.target = mover->transform();
    };
    // The world variant shifts the curve by the position of the object that carries the component,
    // not of the mover: 10 + 0.5 = 10.5.
    Add<TernLerpBezier>(path, configure)->Lerp(0.5f);
    ExpectVec(mover->transform()->position(), { 10.5f, 1.5f, 0 });
    // The local variant ignores where the path object stands and writes the curve point straight
    // into the mover's local position. The mover has no parent, so it jumps from x = 10.5 back to
    // 0.5.
    Add<TernLerpLocalBezier>(path, configure)->Lerp(0.5f);
    ExpectVec(mover->transform()->localPosition(), { 0.5f, 1.5f, 0 });

    auto* own = Add<TernLerpBezier>(Engine::GameObject::Create("Own"));
    EXPECT_EQ(own->target.Get(), own->transform()) << "linked to its own transform";
}

TEST_F(TernLerpTargetsTest, SplineRunsFromTheSecondToTheSecondToLastPointInWorldSpace)
{
    auto* fresh = Add<TernLerpSpline>(Engine::GameObject::Create("Fresh"));
    // Asserted, not just expected, because the next line indexes the vector. A new spline begins
    // with two points, the first at the origin.
    ASSERT_EQ(fresh->points.size(), 2u);
    ExpectVec(fresh->points[0], { 0, 0, 0 });

    auto* path = Engine::GameObject::Create("Path");
    path->transform()->SetPosition({ 0, 0, 5 });
    auto* mover = Engine::GameObject::Create("Mover");
    auto* spline = Add<TernLerpSpline>(path, [&](TernLerpSpline& l) {
        // The outer two points are not visited: progress 0 lands on points[1] and progress 1 on
        // points[2]. A path that should pass through its first and last stop therefore needs an
        // extra point beyond each.
        l.points = { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 1, 0 }, { 3, 0, 0 } };
        l.target = mover->transform();
    });
    spline->Lerp(0);
    // The points are relative to the path object, whose z = 5 is added: (1, 0, 0) becomes (1, 0,
    // 5).
    ExpectVec(mover->transform()->position(), { 1, 0, 5 });
    spline->Lerp(1);
    ExpectVec(mover->transform()->position(), { 2, 1, 5 });
}

// The smallest mesh that can carry blend shapes. Positions, normals and uvs have one entry each to
// stay the same length, and each shape in the test gives one offset to match that single vertex.
// There are no indices, as nothing is drawn.
std::shared_ptr<Engine::Mesh> OneVertexMesh()
{
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->positions = { { 0, 0, 0 } };
    mesh->normals = { { 0, 1, 0 } };
    mesh->uvs = { { 0, 0 } };
    return mesh;
}

TEST_F(TernLerpTargetsTest, BlendShapeNodesMapTheirRangeAndCurveOntoWeights)
{
    auto* object = Engine::GameObject::Create("Face");
    auto* skin = object->AddComponent<Engine::SkinnedMeshRenderer>();
    skin->SetSharedMesh(OneVertexMesh(), { { "Smile", { { 0, 1, 0 } } }, { "Blink", { { 1, 0, 0 } } } });
    TernLerpBlendShapeNode* late = nullptr;
    TernLerpBlendShapeNode* steep = nullptr;
    auto* lerp = Add<TernLerpSkinmeshRenderBlendShape>(object, [&](TernLerpSkinmeshRenderBlendShape& l) {
        late = l.AddNode();
        late->Id = 0;
        // This node starts in the second half: progress 0.5..1 is stretched to 0..1 before the
        // curve is read. Anything earlier counts as 0, where the curve already gives 0.2, so the
        // weight rests at 20 and not at 0.
        late->minInGroup = 0.5f;
        late->curve = Engine::AnimationCurve::Linear(0, 0.2f, 1, 1);
        // Stands for an empty slot in the list; setup removes it, leaving the two real nodes for
        // Lerp to walk over.
        l.groupNode.push_back(nullptr);
        steep = l.AddNode();
        steep->Id = 1;
        // Leaves 0..1 on both sides on purpose, to show that the result is clamped before it
        // becomes a weight.
        steep->curve = Engine::AnimationCurve::Linear(0, -1, 1, 2);
    });
    EXPECT_EQ(lerp->groupNode.size(), 2u) << "Init drops empty nodes";
    struct Case {
        float p, smile, blink;
    };
    // Curve values turn into weights by a factor of 100. At 0.75 Smile is halfway through its own
    // range: 0.2 + 0.8 * 0.5 = 0.6, so 60. Blink follows -1 + 3p: -0.25 at 0.25 becomes 0, 0.5 at
    // 0.5 becomes 50, and 1.25 at 0.75 becomes 100.
    const Case cases[] = { { 0, 20, 0 }, { 0.25f, 20, 0 }, { 0.5f, 20, 50 }, { 0.75f, 60, 100 }, { 1, 100, 100 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        lerp->Lerp(c.p);
        EXPECT_NEAR(skin->GetBlendShapeWeight(0), c.smile, 1e-3f);
        EXPECT_NEAR(skin->GetBlendShapeWeight(1), c.blink, 1e-3f);
    }

    // The capture has to exist before the component is added, because the missing renderer is
    // reported during setup and not at the first Lerp.
    Engine::LogCapture log;
    auto* bare = Add<TernLerpSkinmeshRenderBlendShape>(Engine::GameObject::Create("Bare"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "@@@@ NO Skin Mesh"));
    bare->AddNode();
    bare->Lerp(1); // nothing to write to, nothing breaks
}

// A component with one plain float, giving the registry a type that only this test knows.
class Dial : public Engine::Behaviour {
public:
    float angle = 0;
};
// Has no registration of its own, so a lookup by name must go on to the base type.
class BigDial : public Dial { };

TEST_F(TernLerpTargetsTest, PropertyFloatWritesTheNamedPropertyBoundAtInit)
{
    // Must come before the targets are added: the name is resolved during setup, and a later
    // registration would leave the target unbound.
    FloatPropertyRegistry::GetInstance().Register<Dial>("angle", &Dial::angle);
    auto* object = Engine::GameObject::Create("Dials");
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    auto* big = object->AddComponent<BigDial>();
    auto* camera = object->AddComponent<Engine::Camera>();
    // All three targets sit on the same object, so the component pointer, not the object, decides
    // whose property is written.
    auto make = [&](Engine::Component* component, std::string property) {
        return Add<TernLerpProperty_Float>(object, [&](TernLerpProperty_Float& l) {
            l.component = component;
            l.Property = std::move(property);
        });
    };
    auto* alpha = make(group, "alpha");
    auto* angle = make(big, "angle"); // registered on the base type
    auto* fov = make(camera, "fieldOfView");
    alpha->Lerp(0.4f);
    angle->Lerp(1.5f);
    // The progress is written as it is, without range or clamp: 30 becomes a field of view of 30,
    // and 1.5 an angle of 1.5.
    fov->Lerp(30.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    EXPECT_FLOAT_EQ(big->angle, 1.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);

    alpha->Property = "interactable"; // bound once: renaming later changes nothing
    // A repeated Init keeps the binding it already has, so the next Lerp still writes alpha.
    alpha->Init();
    alpha->Lerp(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 0.6f);

    Engine::LogCapture log;
    auto* missing = make(group, "nope");
    // An unknown name leaves the binding empty and logs a warning that includes the name. Lerp
    // then does nothing, which is why alpha stays at 0.6 further down.
    EXPECT_FALSE(missing->_propertyInfo.has_value());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "nope"));
    missing->Lerp(0.9f);
    EXPECT_FLOAT_EQ(group->alpha, 0.6f);
}

TEST_F(TernLerpTargetsTest, FogDistancesFollowTheClampedProgress)
{
    // The start_ pair is the range of the fog's start distance and the end_ pair that of its end
    // distance; left is the value at 0 and right the value at 1. The end distance shrinks, so
    // falling ranges are covered as well.
    auto* fog = Make<TernLerpFog>("Fog", [](TernLerpFog& l) {
        l.start_left = 10;
        l.start_right = 30;
        l.end_left = 100;
        l.end_right = 50;
    });
    auto& settings = Engine::RenderSettings::Current();
    fog->Lerp(0.5f);
    EXPECT_FLOAT_EQ(settings.fogStartDistance, 20);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 75);
    // Without the clamp, progress 2 would give 50 and 0, putting the end of the fog in front of
    // its start.
    fog->Lerp(2);
    EXPECT_FLOAT_EQ(settings.fogStartDistance, 30);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 50);
}

// The clip lasts 2 seconds and lifts "Arm" from y = 0 to 10 over its full length, so height is
// simply ten times the progress. The two-second length matters: a target that took progress for
// seconds would reach only half the height.
std::shared_ptr<Engine::AnimationClip> RaiseArm(const std::string& name, bool loop = false)
{
    auto clip = std::make_shared<Engine::AnimationClip>(name, 2.0f, loop);
    clip->Track("Arm").position.Add(0, { 0, 0, 0 });
    clip->Track("Arm").position.Add(2, { 0, 10, 0 });
    return clip;
}

TEST_F(TernLerpTargetsTest, ClipTargetSamplesTheClampedPointOfItsClip)
{
    auto* body = Engine::GameObject::Create("Body");
    // The name must match the clip's track, as that is how the sampled position finds this child.
    auto* arm = Engine::GameObject::Create("Arm", body->transform());
    auto* lerp = Add<TernLerpAnimationClip>(body, [](TernLerpAnimationClip& l) { l.clip = RaiseArm("Raise"); });
    // 0.25 of 2 seconds is 0.5 s, where the arm is at 2.5. Progress 1.5 is held at the last key, y
    // = 10.
    lerp->Lerp(0.25f);
    EXPECT_NEAR(arm->transform()->localPosition().y, 2.5f, 1e-4f);
    lerp->Lerp(1.5f);
    EXPECT_NEAR(arm->transform()->localPosition().y, 10.0f, 1e-4f);
}

TEST_F(TernLerpTargetsTest, AnimatorTargetPosesAFrozenPlayer)
{
    auto* body = Engine::GameObject::Create("Body");
    auto* arm = Engine::GameObject::Create("Arm", body->transform());
    auto* player = body->AddComponent<Engine::AnimationPlayer>();
    // Both clips move the arm in the same way, so the pose cannot tell which one played; the clip
    // name is checked further down for that.
    body->AddComponent<ClipLibrary>()->clips = { RaiseArm("Idle"), RaiseArm("Raise") };
    auto* lerp = Add<TernLerpAnimator>(body, [](TernLerpAnimator& l) { l.state = "Raise"; });
    EXPECT_EQ(lerp->animator.Get(), player);
    lerp->Lerp(0.25f);
    EXPECT_NEAR(arm->transform()->localPosition().y, 2.5f, 1e-4f);
    // A running player would advance the clip during these frames and lift the arm. It has to hold
    // the pose, since otherwise player and target would both be writing it.
    StepFrames(5);
    EXPECT_NEAR(arm->transform()->localPosition().y, 2.5f, 1e-4f) << "the player stays frozen";
    lerp->Lerp(0.75f);
    EXPECT_NEAR(arm->transform()->localPosition().y, 7.5f, 1e-4f);
    // Guards the dereference on the next line.
    ASSERT_TRUE(player->CurrentState(0));
    EXPECT_EQ(player->CurrentState(0)->clip()->name, "Raise");

    // An unknown state is reported once, although Lerp is called twice, so a tween running over
    // many frames doesn't flood the log. The arm keeps its last pose of 7.5.
    Engine::LogCapture log;
    lerp->state = "Missing";
    lerp->Lerp(0.1f);
    lerp->Lerp(0.2f);
    EXPECT_EQ(log.Count("Missing"), 1u);
    EXPECT_NEAR(arm->transform()->localPosition().y, 7.5f, 1e-4f);
}

} // namespace
