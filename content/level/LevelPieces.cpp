// The chunk pieces of the track. Local layout of every piece, +z forward: the wait deck
// around the origin, the selection gate in front of it, the answer boards, the door, and
// the bridge that reaches the next piece's entry gate. A piece's Distance is the step the
// map takes from it (MapManager's step lengths), so each chunk arrives where the last one
// stood.
#include "content/level/LevelArt.h"
#include "content/level/LevelContent.h"
#include "content/ui/UIArt.h"
#include "content/ui/UIStyle.h"
#include "framework/audio/LocalizationManager.h"

#include "framework/lerp/TernLerpAnimation.h"
#include "framework/lerp/TernLerpTransform.h"
#include "framework/ui/UIPlacement.h"
#include "game/map/BurstEffect.h"
#include "game/map/ChunkEvent.h"
#include "game/map/Chunk_AnswerBoard.h"
#include "game/map/Chunk_AnswerCard.h"
#include "game/map/Chunk_StandArea.h"
#include "game/map/MapChunk.h"
#include "game/map/MapManager.h"
#include "game/map/MapResPaths.h"
#include "game/roles/GameEnding_Step.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldLabel.h"

#include <string>
#include <utility>
#include <vector>

namespace Content {
void RegisterLevelEffects();
using namespace Engine;
using namespace LevelArt;

namespace {

constexpr float DeckWidth = 14.0f;
// The option cards' height, in reference units.
constexpr float CardHeight = 150.0f;

// Makes a named node, puts a T on it and copies the measurements across. T must have Width,
// Height, R, PersonPos and PersonCount. With no fixed places given, PersonPos stays empty and
// PersonCount is 0.
template <class T>
T* Area(Transform* parent, const std::string& name, const Vector3& pos, float width, float height, float r,
    std::vector<Vector3> fixed = {})
{
    GameObject* go = Node(parent, name, pos);
    auto* area = go->AddComponent<T>();
    area->Width = width;
    area->Height = height;
    area->R = r;
    area->PersonPos = std::move(fixed);
    // The count is read from the member because the list has just been moved out of the parameter.
    area->PersonCount = static_cast<int32_t>(area->PersonPos.size());
    return area;
}

// Two door wings on an arch at z; the animation swings them open.
void AddDoor(MapChunk* chunk, float z)
{
    // The arch hangs from the chunk and the wings from hinges under a Door node, so that one
    // animation drives both wings while the pillars and the lintel stay put.
    Transform* root = chunk->transform();
    GameObject* arch = Node(root, "DoorArch", { 0, 0, z });
    for (float sx : { -1.0f, 1.0f })
        Box(arch->transform(), "Pillar", DarkWood(), { sx * 2.2f, 1.6f, 0 }, { 0.6f, 3.2f, 0.6f });
    Box(arch->transform(), "Lintel", DarkWood(), { 0, 3.35f, 0 }, { 5.2f, 0.5f, 0.7f });
    GameObject* door = Node(arch->transform(), "Door");
    auto* animation = Animation(door, 0.8f);
    for (float sx : { -1.0f, 1.0f }) {
        // Each hinge sits on the inner face of its pillar (2.2 - 0.3 = 1.9) and the wing hangs
        // inwards from it. The left wing is centred at -1.9 + 0.95 = -0.95 and spans -1.875 to
        // -0.025, so the closed wings leave a slit of 0.05 between them.
        GameObject* hinge = Node(door->transform(), sx < 0 ? "HingeL" : "HingeR", { sx * 1.9f, 0, 0 });
        Box(hinge->transform(), "Wing", Wood(), { -sx * 0.95f, 1.45f, 0 }, { 1.85f, 2.9f, 0.2f });
        Box(hinge->transform(), "Brace", DarkWood(), { -sx * 0.95f, 1.45f, -0.12f }, { 1.7f, 0.25f, 0.06f },
            { 0, 0, sx * 40.0f });
        // The hinge's own position is passed as the target, so nothing slides and only the turn is
        // animated: -105 degrees on the left, +105 on the right. Moving the hinge after this line
        // would leave a stale target.
        LocalMotion(animation, hinge, hinge->transform()->localPosition(), { 0, sx * 105.0f, 0 });
    }
    chunk->doorAnimation = animation;
}

// The option's card: a label on a card edged in the board's colour, on a screen canvas of
// the board's own (under the heads-up display), kept over the back half of the board.
void AddCard(Chunk_AnswerBoard* board, int index, float width, float depth)
{
    GameObject* go = board->gameObject();
    GameObject* anchor = Node(go->transform(), "CardAnchor", { 0, 0.1f, depth * 0.24f });
    GameObject* canvasGo = Node(go->transform(), "InfoCanvas");
    canvasGo->ReplaceTransform<RectTransform>();
    canvasGo->AddComponent<Canvas>()->sortingOrder = -1;
    canvasGo->AddComponent<CanvasScaler>();
    canvasGo->AddComponent<TernFramework::Core::CanvasAdapter>();
    RectTransform* card = CreateUIObject("Card", canvasGo->transform());
    card->SetSizeDelta({ 360, CardHeight });
    card->gameObject()->AddComponent<CanvasGroup>();
    auto* edge = card->gameObject()->AddComponent<Image>();
    edge->sprite = UIArt::Panel();
    edge->type = Image::Type::Sliced;
    edge->color = BoardColor(index);
    edge->raycastTarget = false;
    RectTransform* inner = CreateUIObject("Inner", card);
    inner->SetAnchors({ 0, 0 }, { 1, 1 });
    inner->SetSizeDelta({ -20, -20 });
    auto* paper = inner->gameObject()->AddComponent<Image>();
    paper->sprite = UIArt::Panel();
    paper->type = Image::Type::Sliced;
    paper->color = Color { 1.0f, 0.99f, 0.95f, 1 };
    paper->raycastTarget = false;
    RectTransform* textRt = CreateUIObject("Info", card);
    textRt->SetAnchors({ 0, 0 }, { 1, 1 });
    textRt->SetSizeDelta({ -56, -28 });
    auto* text = textRt->gameObject()->AddComponent<Engine::Label>();
    text->fontSize = 62;
    text->fontSizeMax = 62;
    text->fontSizeMin = 30;
    text->enableAutoSizing = true;
    text->fontStyle = FontStyles::Bold;
    text->color = Color { 0.15f, 0.12f, 0.2f, 1 };
    text->horizontalAlignment = HorizontalAlignment::Center;
    text->verticalAlignment = VerticalAlignment::Middle;
    text->raycastTarget = false;
    board->info = text;
    board->infoCard = card;
    auto* follow = go->AddComponent<Chunk_AnswerCard>();
    follow->card = card;
    follow->anchor = anchor->transform();
    follow->boardWidth = width;
}

// One answer board: a coloured slab with its letter, the option text on a sign behind it,
// a puff for closing, and the drop when it gives way. The slab carries the collider the
// touch ray looks for.
Chunk_AnswerBoard* AddBoard(MapChunk* chunk, int index, float x, float z, float width, float depth)
{
    static const char* letters[] = { "A", "B", "C", "D" };
    GameObject* go = Node(chunk->transform(), std::string("Board_") + letters[index % 4], { x, 0, z });
    auto* board = go->AddComponent<Chunk_AnswerBoard>();
    board->Width = width * 0.5f - 0.6f;
    board->Height = depth * 0.5f - 0.7f;
    board->R = 1.0f;
    board->PersonPos = Grid(board->Width, board->Height, 3, 3);

    // The slab is a trapdoor in the deck, hinged along its near edge: giving way, it swings
    // down under the deck and leaves the opening over the water.
    GameObject* sink = Node(go->transform(), "SlabRoot", { 0, 0, -depth * 0.5f });
    GameObject* slab = Box(sink->transform(), "Slab", Mat("Board_" + std::to_string(index), BoardColor(index)),
        { 0, -0.34f, depth * 0.5f }, { width, 0.7f, depth });
    slab->SetLayer(BoardLayer);
    // The touch ray finds it; the characters on it are not held up by it once it gives way.
    slab->AddComponent<BoxCollider>()->isTrigger = true;
    board->Options.emplace_back(slab->GetComponent<Renderer>());
    Label(sink->transform(), "Letter", letters[index % 4], 30.0f, Color { 1, 1, 1, 0.9f },
        { 0, 0.03f, depth * 0.5f - depth * 0.18f }, { 90, 0, 0 });

    AddCard(board, index, width, depth);

    GameObject* puff = Node(go->transform(), "ClosePuff", { 0, 0.3f, 0 });
    auto* burst = puff->AddComponent<BurstEffect>();
    burst->playOnEnable = false;
    burst->count = 16;
    burst->speed = 3.0f;
    burst->coneAngle = 80.0f;
    burst->gravity = -1.0f;
    burst->startSize = 0.6f;
    burst->endSize = 1.2f;
    burst->startColor = Color { 0.85f, 0.85f, 0.85f, 0.8f };
    burst->endColor = Color { 0.85f, 0.85f, 0.85f, 0.0f };
    burst->primitive = PrimitiveType::Sphere;
    board->closeEffect = burst;

    auto* drop = Animation(go, 1.0f);
    LocalMotion(drop, sink, sink->transform()->localPosition(), { 100, 0, 0 });
    board->errorAni = drop;
    return board;
}

// A deck from z0 to z1 with a hole for each board between zHoles0 and zHoles1 (the spans
// across are the holes'): the boards are its trapdoors, and the water shows through a hole
// once its door has dropped.
void DeckWithOpenings(
    Transform* t, float z0, float z1, float zHoles0, float zHoles1, const std::vector<std::pair<float, float>>& holes)
{
    Deck(t, z0, zHoles0, DeckWidth);
    Deck(t, zHoles1, z1, DeckWidth);
    GameObject* band = Node(t, "DeckBand", { 0, 0, (zHoles0 + zHoles1) * 0.5f });
    const float length = zHoles1 - zHoles0;
    float from = -DeckWidth * 0.5f;
    const auto strip = [&](float x0, float x1) {
        if (x1 - x0 > 0.01f)
            Box(band->transform(), "Top", Wood(), { (x0 + x1) * 0.5f, -0.35f, 0 }, { x1 - x0, 0.7f, length });
    };
    for (const auto& [x0, x1] : holes) {
        strip(from, x0);
        // A dark lip round the hole, so the opening reads from above.
        for (float side : { x0 - 0.06f, x1 + 0.06f })
            Box(band->transform(), "Lip", DarkWood(), { side, 0.01f, 0 }, { 0.12f, 0.02f, length });
        from = x1;
    }
    strip(from, DeckWidth * 0.5f);
    for (float sx : { -1.0f, 1.0f })
        Box(band->transform(), "Rim", DarkWood(), { sx * DeckWidth * 0.5f, 0.05f, 0 }, { 0.25f, 0.3f, length });
}

void BuildQuestionChunk(GameObject& root, int boards)
{
    auto* chunk = root.AddComponent<MapChunk>();
    chunk->type = ChunkType::Mid;
    chunk->Distance = MapManager::QuestionStep;
    root.AddComponent<ChunkEvent_Play>();
    Transform* t = root.transform();

    const float depth = 6.5f;
    const float z = 8.3f;
    std::vector<std::pair<float, float>> openings; // the boards' spans across the deck
    const auto across = [&](int i) {
        return boards == 2 ? std::pair { i == 0 ? -3.5f : 3.5f, 6.4f }
                           : std::pair { (static_cast<float>(i) - (boards - 1) * 0.5f) * 4.7f, 4.4f };
    };
    for (int i = 0; i < boards; ++i)
        openings.emplace_back(across(i).first - across(i).second * 0.5f, across(i).first + across(i).second * 0.5f);
    DeckWithOpenings(t, -6.0f, 14.0f, z - depth * 0.5f, z + depth * 0.5f, openings);
    chunk->WaitArea = Area<Chunk_StandArea>(t, "WaitArea", { 0, 0, -1.5f }, 5.5f, 3.0f, 1.5f);
    chunk->EnterFilter
        = Area<Chunk_StandArea>(t, "EnterFilter", { 0, 0, -5.5f }, 1.0f, 0.2f, 0.5f, Grid(1.0f, 0.0f, 3, 1));
    chunk->SelectFilter
        = Area<Chunk_StandArea>(t, "SelectFilter", { 0, 0, 3.2f }, 4.5f, 0.3f, 1.0f, Grid(4.5f, 0.3f, 5, 2));
    // A low fence between the wait deck and the boards, open at the gate.
    for (float sx : { -1.0f, 1.0f })
        Box(t, "Fence", DarkWood(), { sx * 5.9f, 0.3f, 3.2f }, { 2.0f, 0.6f, 0.2f });

    for (int i = 0; i < boards; ++i)
        chunk->AnswerBoards.emplace_back(AddBoard(chunk, i, across(i).first, z, across(i).second, depth));
    AddDoor(chunk, 14.3f);
    Bridge(t, 14.3f, MapManager::QuestionStep - 6.0f, 3.0f);
}

void BuildStartChunk(GameObject& root)
{
    auto* chunk = root.AddComponent<MapChunk>();
    chunk->type = ChunkType::Start;
    chunk->Distance = MapManager::StartStep;
    root.AddComponent<ChunkEvent_Begin>();
    Transform* t = root.transform();
    Deck(t, -6.0f, 5.0f, DeckWidth);
    Node(t, "StartPos", { 0, 0, -3.2f });
    chunk->WaitArea = Area<Chunk_StandArea>(t, "WaitArea", { 0, 0, 0.5f }, 5.5f, 2.8f, 1.5f);
    chunk->EnterFilter = chunk->WaitArea;
    chunk->SelectFilter = chunk->WaitArea;
    // A start banner over the way out.
    // High enough that the level label over the player's head stays clear of its letters.
    for (float sx : { -1.0f, 1.0f })
        Box(t, "BannerPost", DarkWood(), { sx * 3.0f, 2.45f, 5.0f }, { 0.4f, 4.9f, 0.4f });
    Box(t, "Banner", Mat("Banner", Color { 0.85f, 0.22f, 0.2f }), { 0, 4.7f, 5.0f }, { 6.4f, 0.9f, 0.2f });
    // Chunks are made after the language table is in: the sign reads in the player's language.
    WorldLabel* sign
        = Label(t, "BannerText", Tern::Localization::LocalizationManager::TextOr("game_start_sign", "START"), 10.0f,
            Color { 1, 1, 1, 1 }, { 0, 4.7f, 4.85f });
    sign->font = UIStyle::DisplayFont();
    Bridge(t, 5.0f, MapManager::StartStep - 6.0f, 3.0f);
}

// The end: a short deck, the lift with the player's own step, and the podium behind it.
void BuildEndChunk(GameObject& root)
{
    auto* chunk = root.AddComponent<MapChunk>();
    chunk->type = ChunkType::End;
    chunk->Distance = 20.0f;
    auto* event = root.AddComponent<ChunkEvent_End>();
    Transform* t = root.transform();
    Deck(t, -6.0f, 6.0f, DeckWidth);
    chunk->WaitArea = Area<Chunk_StandArea>(t, "WaitArea", { 0, 0, -2.0f }, 5.0f, 2.5f, 1.5f);
    chunk->EnterFilter = chunk->WaitArea;
    chunk->SelectFilter = chunk->WaitArea;

    // The plate's top is level with the lift's origin (-0.2 + 0.2 = 0), so whatever stands at
    // local height 0 stands on the plate.
    GameObject* lift = Node(t, "Lift", { 0, 0, 3.0f });
    Box(lift->transform(), "LiftPlate", Mat("LiftPlate", Color { 1.0f, 0.72f, 0.3f }), { 0, -0.2f, 0 },
        { 3.0f, 0.4f, 3.0f });
    for (float sx : { -1.0f, 1.0f })
        Box(t, "LiftRail", Mat("LiftRail", Color { 0.95f, 0.95f, 0.98f }), { sx * 1.8f, 3.5f, 3.0f },
            { 0.25f, 7.0f, 0.25f });
    auto* up = Animation(lift, 1.0f);
    // The target keeps the lift's z of 3 and changes only the height, from 0 to 6. Moving the lift
    // node means changing the z here too, or it would slide as it rises.
    LocalMotion(up, lift, { 0, 6.0f, 3.0f }, { 0, 0, 0 });
    event->UpAni = up;
    // The player container and the player's step are children of the lift, so they ride up with it
    // and need no animation of their own.
    event->playerConainer = Node(lift->transform(), "PlayerContainer")->transform();
    GameObject* own = Node(lift->transform(), "PlayerStep");
    auto* step = own->AddComponent<GameEnding_Step_Player>();
    // Starts empty and with no alpha, so nothing shows until the text and its colour are set.
    step->rankBig = Label(own->transform(), "RankBig", "", 9.0f, Color { 1.0f, 0.85f, 0.2f, 0 }, { 0, 2.9f, -1.0f });
    RankPop(step->rankBig.Get(), 1.8f, 2.6f);
    step->rankBig->outlineWidth = 0.15f;
    step->coinPos = Node(own->transform(), "CoinPos", { 0, 3.8f, 0 })->transform();
    step->effectPos = Node(own->transform(), "EffectPos", { 0, 1.0f, 1.0f })->transform();
    event->step = step;
    // Hung from the piece and not from the lift, so the score stays down at the deck when the lift
    // goes up. It too starts with no alpha.
    event->scroe = Label(t, "Score", "", 6.0f, Color { 1, 1, 1, 0 }, { 0, 2.0f, 5.8f });
}

} // namespace

// Ties each resource path to the function that fills its root object. A current Runtime must exist
// before this is called.
void RegisterLevelContent()
{
    auto& resources = Runtime::Current()->resources();
    resources.RegisterPrefab(std::string(MapResPaths::ChunkStart), [](GameObject& root) { BuildStartChunk(root); });
    // Part A carries two boards and part B three. The sandbox counts its preloads by the same
    // split, two options for A and anything else for B, so a change here has to be made there as
    // well.
    resources.RegisterPrefab(
        std::string(MapResPaths::ChunkPartA), [](GameObject& root) { BuildQuestionChunk(root, 2); });
    resources.RegisterPrefab(
        std::string(MapResPaths::ChunkPartB), [](GameObject& root) { BuildQuestionChunk(root, 3); });
    resources.RegisterPrefab(std::string(MapResPaths::ChunkEnd), [](GameObject& root) { BuildEndChunk(root); });
    RegisterLevelEffects();
}

} // namespace Content
