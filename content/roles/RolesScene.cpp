/*
 * Builds a viewing scene from the role table: light and ground, a raised step for each row behind
 * the first, a model with a shadow disc for each role that loads, and a camera placed to fit them.
 * The builder reads the table once, and the column and row counts it derives drive steps, models
 * and camera alike. A small behaviour on each model then plays the clip chosen by the role's
 * position in the table.
 */
#include "content/roles/RolesScene.h"

#include "content/roles/HumanoidClips.h"
#include "content/roles/HumanoidRig.h"
#include "content/roles/RoleModels.h"
#include "game/roles/AnimacerController.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Content {
using namespace Engine;

namespace {
// Plays one kind on the character it sits on; a one-shot clip plays again after a pause.
class ClipShowcase : public Behaviour {
public:
    PlayerAniType kind = PlayerAniType::Stand;
    float pause = 0.5f;

    // kind has to be set before this runs; the builder assigns it right after AddComponent.
    void Start() override { PlayNow(); }
    void Update() override
    {
        if (ClipLoops(kind))
            return;
        wait_ -= Time::deltaTime();
        if (wait_ <= 0)
            PlayNow();
    }

private:
    void PlayNow()
    {
        if (auto* c = GetComponent<AnimacerController>())
            c->Play(kind, nullptr, 0.2f);
        // Counted from the start of the clip, so a 1.0 s clip with the default pause starts again
        // 1.5 s later. It is set even when no controller was found, which keeps Update from
        // searching again every frame.
        wait_ = ClipLength(kind) + pause;
    }
    float wait_ = 0;
};

// Columns of the cast for a screen shape: a row of twelve on a wide screen, three by
// four on a phone held upright.
int ColumnsFor(float aspect, int count)
{
    int columns = aspect < 0.8f ? 3 : aspect < 1.4f ? 4 : aspect < 2.6f ? 6 : 12;
    // With no roles the upper bound is still 1, so the clamp's bounds stay in order and the row
    // count never divides by zero. Two roles on a wide screen get 2 columns, not 12.
    return std::clamp(columns, 1, std::max(1, count));
}

void BuildRolesScene(Scene&)
{
    const std::vector<RoleTableEntry> roles = ReadRoleTable();
    const int count = static_cast<int>(roles.size());
    const float aspect = Screen::height() > 0
        ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
        : 9.0f / 16.0f;
    const int columns = ColumnsFor(aspect, count);
    // Rounded up so a partly filled row counts: 7 roles in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = std::max(1, (count + columns - 1) / columns);
    const float spacingX = 1.5f, stepDepth = 1.6f, stepRise = 1.0f;

    auto& settings = RenderSettings::Current();
    settings.ambientLight = Color { 0.55f, 0.55f, 0.6f, 1 };
    settings.fog = false;

    GameObject* light = GameObject::Create("Directional Light");
    light->AddComponent<Light>()->intensity = 0.75f;
    light->transform()->SetEulerAngles({ 50, 25, 0 }); // from behind the camera, high on its left

    GameObject* ground = GameObject::Create("Ground");
    auto* groundRenderer = ground->AddComponent<MeshRenderer>();
    groundRenderer->primitive = PrimitiveType::Plane;
    groundRenderer->SetSharedMaterial(MakeRoleMaterial("Ground", Color { 0.56f, 0.84f, 0.45f }));
    ground->transform()->SetLocalScale({ 4, 1, 4 });

    // Staggered rows reach half a spacing further right.
    const float shift = rows > 1 ? 0.25f * spacingX : 0.0f;
    // Six columns in two rows: the front row spans x -3.75 to 3.75, the back row -3 to 4.5, so the
    // middle is 0.375 (shift) and the width 6.5 * 1.5 = 9.75.
    const float width = (static_cast<float>(columns) + (rows > 1 ? 0.5f : 0.0f)) * spacingX;
    for (int r = 0; r < rows; ++r) {
        // Back rows stand on raised steps so nobody hides behind the row in front.
        const Color stepColour = r % 2 == 0 ? Color { 1.0f, 0.93f, 0.75f } : Color { 0.98f, 0.8f, 0.62f };
        if (r > 0) {
            GameObject* step = GameObject::Create("Step " + std::to_string(r));
            auto* sr = step->AddComponent<MeshRenderer>();
            sr->primitive = PrimitiveType::Cube;
            sr->SetSharedMaterial(MakeRoleMaterial("Step", stepColour));
            const float h = stepRise * static_cast<float>(r);
            step->transform()->SetPosition({ shift, h * 0.5f, stepDepth * static_cast<float>(r) });
            step->transform()->SetLocalScale({ width + 1.4f, h, stepDepth });
        }
    }

    const auto& showcase = RolesSceneShowcase();
    auto shadow = MakeRoleMaterial("Shadow", Color { 0.1f, 0.2f, 0.1f, 0.3f });
    shadow->unlit = true;
    for (int i = 0; i < count; ++i) {
        const RoleTableEntry& role = roles[static_cast<size_t>(i)];
        auto prefab = Resources::Load<Prefab>(role.model);
        // A missing model leaves its place empty: position and clip follow the table index, so the
        // others do not move up.
        if (!prefab) {
            Log::Warning("RolesScene: no model at '" + role.model + "'");
            continue;
        }
        GameObject* model = Instantiate(prefab);
        if (!model)
            continue;
        const int r = i / columns, c = i % columns;
        // Odd rows stand in the gaps of the row in front.
        const float stagger = (r % 2 == 1 && rows > 1) ? 0.5f : 0.0f;
        const float x = (static_cast<float>(c) + stagger - static_cast<float>(columns - 1) * 0.5f) * spacingX;
        model->transform()->SetPosition({ x, stepRise * static_cast<float>(r), stepDepth * static_cast<float>(r) });
        model->transform()->SetEulerAngles({ 0, 180, 0 }); // facing the camera
        model->AddComponent<ClipShowcase>()->kind = showcase[static_cast<size_t>(i) % showcase.size()];
        // There are no cast shadows: a soft dark disc under the feet grounds each one.
        GameObject* blob = GameObject::Create("Shadow " + role.name);
        auto* br = blob->AddComponent<MeshRenderer>();
        br->primitive = PrimitiveType::Cylinder;
        br->SetSharedMaterial(shadow);
        blob->transform()->SetPosition(model->transform()->position() + Vector3 { 0, 0.005f, 0 });
        blob->transform()->SetLocalScale({ 0.9f, 0.002f, 0.7f });
    }

    // Far enough back for the whole cast, looking down a little at its middle.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color { 0.55f, 0.8f, 1.0f, 1 };
    camera->fieldOfView = 35;
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float castHeight = stepRise * static_cast<float>(rows - 1) + 2.2f;
    const float castDepth = stepDepth * static_cast<float>(rows - 1);
    // The larger of the distances that fit the height and the width; a factor of 0.5 would fit
    // exactly, so 0.62 and 0.55 leave a margin. Twelve roles at 16:9 need about 6.3 for the height
    // and 9.8 for the width, so 9.8 is used.
    const float distance = std::max(castHeight * 0.62f / tanHalf, (width + 0.2f) * 0.55f / (tanHalf * aspect));
    const Vector3 centre { shift, castHeight * 0.45f, castDepth * 0.5f };
    const float pitch = 10.0f;
    const float rad = pitch * 3.14159265f / 180.0f;
    // Back and up along the line of sight, so a camera pitched down by the same angle looks
    // straight at centre.
    cameraObject->transform()->SetPosition(centre + Vector3 { 0, distance * std::sin(rad), -distance * std::cos(rad) });
    cameraObject->transform()->SetEulerAngles({ pitch, 0, 0 });
}
} // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. It must not be empty, since the builder takes an index modulo its size.
const std::vector<PlayerAniType>& RolesSceneShowcase()
{
    static const std::vector<PlayerAniType> kinds {
        PlayerAniType::Stand,
        PlayerAniType::Walk,
        PlayerAniType::Run,
        PlayerAniType::Dance,
        PlayerAniType::ShowPose,
        PlayerAniType::AnswerRight,
        PlayerAniType::Attack,
        PlayerAniType::Jump,
        PlayerAniType::Roll,
        PlayerAniType::FaceAttack_Right,
        PlayerAniType::RushRun,
        PlayerAniType::Fail,
    };
    return kinds;
}

void RegisterRolesScene()
{
    Runtime* runtime = Runtime::Current();
    // The Stand clip answers for the whole set: if its path exists, the models and pictures are
    // taken as registered too.
    if (!runtime->resources().Exists(ClipPath(PlayerAniType::Stand))) {
        RegisterRoleModels();
        RegisterSkinPictures();
    }
    runtime->scenes().Register("RolesScene", BuildRolesScene);
}

} // namespace Content
