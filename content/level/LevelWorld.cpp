// The scene side of a level: light, sky and fog, the water, the sliding track with the
// crowd on it, the rivals' logic, the ending staircase and the camera with its set-ups.
#include "content/level/LevelArt.h"
#include "content/level/LevelContent.h"
#include "content/roles/HumanoidRig.h"
#include "content/roles/RoleModels.h"
#include "content/scenery/Scenery.h"

#include "framework/data/DataManager.h"
#include "framework/lerp/TernLerpFog.h"
#include "framework/lerp/TernLerpTransform.h"
#include "framework/resources/PoolManager.h"
#include "framework/ui/UIPlacement.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraEvent.h"
#include "game/data/DataDocument.h"
#include "game/data/GameDefine.h"
#include "game/data/GlobalDataGroup.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/data/RoleData.h"
#include "game/map/BurstEffect.h"
#include "game/map/CurvedWorldController.h"
#include "game/map/MapManager.h"
#include "game/map/MapResPaths.h"
#include "game/map/Map_WaterTrigger.h"
#include "game/roles/GameEnding.h"
#include "game/roles/GameEnding_Step.h"
#include "game/roles/RobotAnswer.h"
#include "game/roles/RoleManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldLabel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Content {
using namespace Engine;
using namespace LevelArt;

namespace {
// Where the lift stops, in the world, once the end chunk has arrived.
const Vector3 LiftTop { 0.0f, 6.25f, 10.5f };
// Step nodes made by BuildSteps, named Step_0 to Step_43. StepFlags returns four pictures whatever
// this is set to, so the two counts do not follow each other.
constexpr int StepCount = 44;

// Little flags for the steps: three bands in bright colours, one picture per step.
std::vector<std::shared_ptr<Sprite>> StepFlags()
{
    const Color bands[][3] = {
        { { 1.0f, 0.35f, 0.35f, 1 }, { 1, 1, 1, 1 }, { 0.3f, 0.55f, 1.0f, 1 } },
        { { 0.2f, 0.75f, 0.4f, 1 }, { 1, 1, 1, 1 }, { 1.0f, 0.55f, 0.2f, 1 } },
        { { 1.0f, 0.85f, 0.2f, 1 }, { 0.25f, 0.25f, 0.3f, 1 }, { 1.0f, 0.3f, 0.3f, 1 } },
        { { 0.35f, 0.6f, 1.0f, 1 }, { 1.0f, 0.9f, 0.3f, 1 }, { 0.35f, 0.6f, 1.0f, 1 } },
    };
    std::vector<std::shared_ptr<Sprite>> out;
    for (const auto& flag : bands) {
        auto texture = std::make_shared<Texture2D>(48, 32);
        // Integer division picks the band: rows 0 to 10 give 0, rows 11 to 21 give 1 and rows 22
        // to 31 give 2, so the last band is one row thinner. The min keeps the index inside the
        // three colours if the height changes and the 32 here does not.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x)
                texture->SetPixel(x, y, flag[std::min(2, y * 3 / 32)]);
        // At 60 pixels to the unit a flag is 0.8 wide and about 0.53 high, small enough for the
        // 0.9 high front of a step.
        out.push_back(Sprite::Create(texture, {}, { 0.5f, 0.5f }, 60.0f));
    }
    return out;
}

// Fills in the references and materials of a GameEnding that has just been added. The steps are
// all left at the container's origin; only the spacing is handed over, in offset.
void BuildSteps(GameEnding* ending)
{
    GameObject* container = Node(ending->transform(), "StepContainer");
    ending->StepContainer = container->transform();
    // The rise and the run repeat the block's height (0.9) and depth (2.4) below, so steps set one
    // offset apart meet edge to edge. Ten steps on is 9 up and 24 ahead. Change the block and this
    // together.
    ending->offset = { 0.0f, 0.9f, 2.4f };
    for (int i = 0; i < StepCount; ++i) {
        GameObject* go = Node(container->transform(), "Step_" + std::to_string(i));
        auto* step = go->AddComponent<GameEnding_Step>();
        // Centred half its height down, the block has its top at the node's own y = 0, so the
        // node's position is where feet stand. Its depth runs from z = -0.9 to 1.5; the small rank
        // at -0.92 and the flag at -0.93 sit just in front of that face and would be hidden by it
        // if moved back.
        GameObject* block = Box(go->transform(), "Block", Mat("StepIdle", Color { 0.98f, 0.96f, 0.92f }),
            { 0, -0.45f, 0.3f }, { 3.4f, 0.9f, 2.4f });
        step->stepRender = block->GetComponent<Renderer>();
        // The rank text sets its own sizes (10 and 6 points); the labels' scale makes them read.
        step->rankSmall
            = Label(go->transform(), "RankSmall", "", 5.0f, Color { 0.3f, 0.25f, 0.35f, 1 }, { 0, -0.45f, -0.92f });
        step->rankSmall->transform()->SetLocalScale(Vector3(2.0f));
        // Alpha 0 in the colour: the big rank is there from the start but unseen until its alpha
        // is raised.
        step->rankBig = Label(go->transform(), "RankBig", "", 9.0f, Color { 1.0f, 0.85f, 0.2f, 0 }, { 0, 2.9f, -0.6f });
        RankPop(step->rankBig.Get(), 1.8f, 2.6f);
        step->rankBig->outlineWidth = 0.15f;
        step->coinPos = Node(go->transform(), "CoinPos", { 0, 3.8f, 0 })->transform();
        step->effectPos = Node(go->transform(), "EffectPos", { 0, 1.0f, 1.0f })->transform();
        // The block reaches 1.7 to each side, so a flag 0.8 wide centred at -1.25 covers -1.65 to
        // -0.85 and stays on it. No picture is set here; the choices go into ending->sprites.
        step->sprite = Node(go->transform(), "Flag", { -1.25f, -0.45f, -0.93f })->AddComponent<SpriteRenderer>();
    }
    ending->sprites = StepFlags();
    ending->stepMat_Orange = { Mat("StepOrange0", Color { 1.0f, 0.62f, 0.2f }),
        Mat("StepOrange1", Color { 1.0f, 0.74f, 0.3f }), Mat("StepOrange2", Color { 1.0f, 0.55f, 0.28f }) };
    ending->stepMat_White = Mat("StepWhite", Color { 1, 1, 1 });
    ending->UpMask = UpperBodyMask();
    ending->DownMask = LowerBodyMask();

    // One coin display serves the whole staircase: it hangs under the ending, not under a step.
    // The quarter turn about x stands the flat cylinder up, so that its round face looks along z.
    GameObject* coin = Node(ending->transform(), "CoinDisplay");
    Box(coin->transform(), "Coin", Mat("CoinGold", Color { 1.0f, 0.82f, 0.15f }), { -1.2f, 0, 0 },
        { 1.0f, 0.12f, 1.0f }, { 90, 0, 0 }, PrimitiveType::Cylinder);
    auto* coinText = Label(coin->transform(), "Amount", "+100", 8.0f, Color { 1, 1, 1, 1 }, { 0.6f, 0, -0.1f });
    coinText->outlineWidth = 0.2f;
    coin->AddComponent<GameEnding_Coin>()->text = coinText;
    coin->SetActive(false);
    ending->coin = coin;

    // The top step's celebration: bright sparks streaking up, stars and paper confetti
    // tumbling down through them, all falling and fading.
    GameObject* fireworks = Node(ending->transform(), "Fireworks");
    auto* burst = fireworks->AddComponent<BurstEffect>();
    burst->loop = true;
    burst->rate = 24.0f;
    burst->count = 24;
    burst->speed = 11.0f;
    burst->coneAngle = 40.0f;
    burst->lifetime = 1.3f;
    burst->drag = 0.6f;
    burst->startSize = 0.4f;
    burst->endSize = 0.08f;
    burst->startColor = Color { 1.0f, 0.9f, 0.5f, 1.0f };
    burst->endColor = Color { 1.0f, 0.5f, 0.2f, 0.0f };
    burst->palette = { Color { 1.0f, 0.85f, 0.3f }, Color { 1.0f, 0.45f, 0.75f }, Color { 0.45f, 0.85f, 1.0f } };
    burst->shape = BurstEffect::Shape::Spark;
    burst->additive = true;
    auto* stars = Node(fireworks->transform(), "Stars")->AddComponent<BurstEffect>();
    stars->loop = true;
    stars->rate = 8.0f;
    stars->count = 12;
    stars->speed = 9.0f;
    stars->coneAngle = 45.0f;
    stars->lifetime = 1.8f;
    stars->gravity = 6.0f;
    stars->drag = 0.8f;
    stars->startSize = 0.55f;
    stars->endSize = 0.3f;
    stars->startColor = Color { 1.0f, 0.85f, 0.2f, 1.0f };
    stars->endColor = Color { 1.0f, 0.85f, 0.2f, 0.0f };
    stars->palette = { Color { 1.0f, 0.84f, 0.15f }, Color { 1.0f, 0.95f, 0.6f } };
    stars->shape = BurstEffect::Shape::Star;
    stars->lit = true;
    stars->spinSpeed = 4.0f;
    auto* paper = Node(fireworks->transform(), "Confetti")->AddComponent<BurstEffect>();
    paper->loop = true;
    paper->rate = 18.0f;
    paper->count = 30;
    paper->speed = 10.0f;
    paper->coneAngle = 50.0f;
    paper->lifetime = 2.4f;
    paper->drag = 1.6f;
    paper->flutter = 0.8f;
    paper->startSize = 0.5f;
    paper->endSize = 0.45f;
    PaperConfetti(*paper);
    // Stars and confetti are children of this node, so its active flag switches all three effects
    // together. All of them loop, and nothing set here ends them.
    fireworks->SetActive(false);
    ending->fireWork = fireworks;

    // The left pair repeats the fog distances BuildLevelWorld puts into RenderSettings, so a lerp
    // from the left begins without a jump; halfway to the right it is at 57.5 and 175. Change both
    // places together.
    auto* fog = ending->gameObject()->AddComponent<Tern::Lerp::TernLerpFog>();
    fog->start_left = 45.0f;
    fog->start_right = 70.0f;
    fog->end_left = 130.0f;
    fog->end_right = 220.0f;
    ending->lerpFog = fog;
}

// Builds the camera with its target and stores the controller and the bend in world, from where
// the level scene's round controller is given them.
void BuildCamera(LevelWorld& world)
{
    GameObject* target = GameObject::Create("CameraTarget");
    // The lift's ride moves this target from the origin to LiftTop; the camera itself is not in
    // the move data.
    auto* follow = target->AddComponent<Tern::Lerp::TernLerpTransform>();
    follow->type = Tern::Lerp::TernLerpTransformType::Position;
    follow->moveData = { Vector3(0.0f), LiftTop };

    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<Camera>();
    camera->backgroundColor = Color { 0.56f, 0.82f, 1.0f, 1 };
    camera->fieldOfView = 45.0f;
    camera->farClipPlane = 400.0f;
    // What the model stage films is for the screens only.
    camera->cullingMask = ~(1u << TernFramework::Core::UIObjectRender::StageLayer);
    auto* controller = go->AddComponent<CameraController>();
    controller->camera = camera;
    controller->target = target->transform();
    // The order matters: a set-up is chosen by its index, and currentId below starts at 0, the
    // home view. Each entry holds position, rotation in degrees and field of view.
    controller->cameraDatas = {
        CameraData { { 0, 3.4f, -12.0f }, { 10, 0, 0 }, 45 }, // home: the player faces the camera
        CameraData { { 0, 17.0f, -14.0f }, { 44, 0, 0 }, 50 }, // the rounds
        CameraData { { 9.0f, 9.0f, -5.0f }, { 30, -40, 0 }, 50 }, // the end chunk
        CameraData { { 12.0f, 6.0f, -7.0f }, { 18, -58, 0 }, 55 }, // the lift and the staircase
    };
    controller->currentId = 0;
    // The first set-up is applied by hand, so the camera already stands in the home view before
    // its controller has run. The index has to agree with currentId.
    go->transform()->SetPosition(controller->cameraDatas[0].position);
    go->transform()->SetEulerAngles(controller->cameraDatas[0].rotation);
    camera->fieldOfView = controller->cameraDatas[0].fieldOfView;
    auto* bend = go->AddComponent<CurvedWorldController>();
    bend->bendHorizontalSize = 0.002f;
    // Past the player (12 to 14 ahead of the home and round cameras) the track curves
    // off to the right; the player and what stands around it keep their place on screen.
    bend->bendPivotDistance = 15.0f;
    go->AddComponent<Tern::Game::CameraEvent>();
    world.camera = controller;
    world.bend = bend;
}

// A missing document is logged and read as empty text, so the loader carries on with the other
// tables instead of stopping at the first gap.
std::string ReadText(std::string_view path)
{
    auto text = Resources::Load<TextAsset>(path);
    if (!text) {
        Log::Error("LoadLevelTablesNow: no document '" + std::string(path) + "'");
        return {};
    }
    return text->text;
}

// A packaged array of texts, bounded like every document (a fault is logged naming it).
std::vector<std::string> ReadStrings(std::string_view path)
{
    return DataDocument::ParseTextArray(ReadText(path), path);
}

// The water's surface sways a little back and forth, so the sea never stands still.
class WaterDrift : public Behaviour {
public:
    // Taken at Start, so the place given when the surface was built is the centre of the sway.
    void Start() override { home_ = transform()->localPosition(); }
    void Update() override
    {
        t_ += Time::deltaTime();
        // The offset is worked out afresh from home_ each frame, not added to the last position,
        // so no error builds up; a position set from elsewhere is overwritten on the next Update.
        // The sway is 0.6 along x in about 12.6 seconds and 0.9 along z in about 18, so the
        // combined path repeats only after some 126 seconds. The height stays as it was.
        transform()->SetLocalPosition(home_ + Vector3 { 0.6f * std::sin(t_ * 0.5f), 0, 0.9f * std::sin(t_ * 0.35f) });
    }

private:
    Vector3 home_ { 0.0f };
    float t_ = 0;
};

// Soft light wave bands over deep blue, many to the picture (the texture is not repeated).
std::shared_ptr<Texture2D> WaterTexture()
{
    constexpr int size = 512;
    auto texture = std::make_shared<Texture2D>(size, size);
    const Color deep { 0.22f, 0.58f, 0.93f, 1 }, light { 0.62f, 0.86f, 1.0f, 1 };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Both run from 0 to just under a full turn across the picture, so the whole-number
            // factors below count waves per picture.
            const float u = static_cast<float>(x) / size * 6.2831853f, v = static_cast<float>(y) / size * 6.2831853f;
            // 60 bands over the height, each about 8.5 pixels, bent 25 times across the width. The
            // inner sine shifts a band by up to 3 radians, nearly half its spacing. The result is
            // moved from -1..1 into 0..1 for the power below.
            const float wave = 0.5f + 0.5f * std::sin(60 * v + 3.0f * std::sin(25 * u));
            // The sixth power narrows the crests: a full wave of 1 gives 0.5, half a wave gives
            // only about 0.008. Most of the picture thus stays near the deep colour, and the
            // brightest line is midway between the two.
            const float k = std::pow(wave, 6.0f) * 0.5f;
            texture->SetPixel(x, y, deep + (light - deep) * k);
        }
    return texture;
}

} // namespace

// Puts the level's objects into the scene and returns the handles to them. The crowd comes back
// active, so a caller whose role pools are still empty has to deactivate it before it starts, as
// the LevelSandbox scene does.
LevelWorld BuildLevelWorld()
{
    LevelWorld world;
    auto& settings = RenderSettings::Current();
    settings.ambientLight = Color { 0.62f, 0.64f, 0.7f, 1 };
    settings.fog = true;
    settings.fogColor = Color { 0.72f, 0.88f, 1.0f, 1 };
    settings.fogStartDistance = 45.0f;
    settings.fogEndDistance = 130.0f;

    GameObject* light = GameObject::Create("Directional Light");
    light->AddComponent<Light>()->intensity = 0.7f;
    light->transform()->SetEulerAngles({ 50, -30, 0 });

    GameObject* water = GameObject::Create("Water");
    water->transform()->SetPosition({ 0, -3.0f, 60.0f });
    auto sea = Mat("Water", Color { 1, 1, 1 });
    sea->mainTexture = WaterTexture();
    GameObject* surface
        = Box(water->transform(), "Surface", sea, { 0, 0, 0 }, { 40, 1, 40 }, { 0, 0, 0 }, PrimitiveType::Plane);
    // Only the visible surface sways; the trigger volume hangs under the water node beside it and
    // stays still.
    surface->AddComponent<WaterDrift>();
    // Its top is the water's surface, where the ripples go.
    GameObject* volume = Node(water->transform(), "WaterTrigger", { 0, -0.8f, 0 });
    auto* box = volume->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // Half the height cancels the node's -0.8, so the top lies at world y = -3, level with the
    // surface; change the two together. Along z the box reaches from -140 to 260, past both ends
    // of the scenery.
    box->size = { 400, 1.6f, 400 };
    volume->AddComponent<Map_WaterTrigger>();

    // The root of what slides with the track: chunks, scenery and crowd. Water, staircase and
    // camera are built outside it and do not move with it.
    GameObject* chunkParent = GameObject::Create("ChunkParent");
    world.chunkParent = chunkParent->transform();
    GameObject* map = GameObject::Create("MapManager");
    world.map = map->AddComponent<MapManager>();
    world.map->chunkParent = chunkParent->transform();

    // Spectators, trees, rocks and sparkles along the longest track a level lays out (five
    // questions); under the chunk parent they slide on with the track.
    SceneryOptions scenery;
    scenery.spectatorsPerMetre = 4.0f;
    scenery.sparklesPerMetre = 6.0f;
    BuildScenery(chunkParent->transform(), { -20.0f, 200.0f, 8.5f, -3.0f }, scenery);

    GameObject* crowd = Node(chunkParent->transform(), "RoleManager");
    world.roles = crowd->AddComponent<RoleManager>();
    world.roles->robotSkin = BuildRivalSkinMaterials();

    world.robots = GameObject::Create("RobotAnswer")->AddComponent<RobotAnswer>();
    world.poolParent = GameObject::Create("LevelPool")->transform();

    GameObject* ending = GameObject::Create("GameEnding");
    world.ending = ending->AddComponent<GameEnding>();
    BuildSteps(world.ending.Get());
    BuildCamera(world);
    return world;
}

// Reads the tables in one go, so a caller can build the world straight afterwards. Without a data
// manager it stores nothing and returns false. Language only picks the question and option texts.
bool LoadLevelTablesNow(std::string_view language)
{
    auto* data = TernFramework::Core::DataManager::instance.Get();
    if (!data) {
        Log::Error("LoadLevelTablesNow: no data manager");
        return false;
    }
    // Both groups are made only when absent, so a second call keeps them and replaces the tables
    // inside. The global group is fetched again below because it may not have existed until this
    // point.
    if (!data->GetGroup("Default"))
        data->Create();
    if (!GlobalDataGroup::Get())
        data->CreateGroup(GlobalDataGroup::Name, false);
    auto group = GlobalDataGroup::Get();

    auto roles = std::make_shared<RoleData>();
    roles->Init(ReadText("Data/Role"));
    group->SetObject(GlobalDataGroup::RoleKey, roles);

    auto levels = std::make_shared<LevelData>();
    levels->Parse(ReadText("Data/Level/Default"), true, "Data/Level/Default");

    auto questions = QuestionData::GetInstance();
    // Copied into a string because a literal cannot be joined to a string_view with +. A language
    // of "en" would read Question_en and Options_en.
    const std::string lang(language);
    questions->Init(QuestionData::ParseList(ReadText("Data/Question")));
    questions->ParseQuestion(ReadStrings("Data/Question/Question_" + lang), "Data/Question/Question_" + lang);
    questions->ParseOptions(ReadStrings("Data/Question/Options_" + lang), "Data/Question/Options_" + lang);

    GlobalDataGroup::StoreNames(ReadStrings("Data/name"));
    // True needs at least one role, one level and the question q001. The option texts and the
    // names do not count towards it; trouble with those shows in the log.
    return !roles->dataList.empty() && !levels->dataList.empty() && QuestionData::GetQuestion("q001");
}

// Requests the role models for the persistent pool. It goes through the role table, so
// LoadLevelTablesNow has to come first. Returning does not mean the models are there:
// LevelSandboxDriver polls FreeCount until each has a free copy.
void PreloadLevelRoles()
{
    auto* pools = TernFramework::Core::PoolManager::instance.Get();
    if (!pools) {
        Log::Error("PreloadLevelRoles: no pool manager");
        return;
    }
    // The holder is made once and outlives scene changes, so the pooled characters under it do
    // too; later calls find the parent set and keep it.
    if (!pools->DontDestoryPool->parent) {
        GameObject* keep = GameObject::Create("RolePool");
        DontDestroyOnLoad(keep);
        pools->SetParent(keep->transform(), false);
    }
    // Only free copies count: a model that is already stocked is skipped, while one whose copies
    // are all in use is requested again.
    for (const auto& role : RoleManager::DataList())
        if (pools->DontDestoryPool->FreeCount(role.Model) == 0)
            pools->LoadRes(role.Model, GameDefine::ModelCacheNumber, false);
}

} // namespace Content
