/*
 * Supplies the colours and costumes from which characters are built and their pictures painted.
 * BuildRoleArtList starts each entry with Look, which derives the model path from the id, and then
 * paints the body regions directly or through Suit; whatever an entry leaves alone keeps its
 * BodyLook default. FindRoleLook later matches on that derived path, so an id and the path in the
 * role table have to agree. When it finds nothing, callers fall back on DefaultRoleLook. The
 * functions share only constant colours, so a list can be built again at any time.
 */
#include "content/roles/RoleLooks.h"

namespace Content {
using Engine::Color;

namespace {
// Skin tones, light to dark.
const Color kFair { 1.0f, 0.85f, 0.72f };
const Color kLight { 0.98f, 0.78f, 0.62f };
const Color kTan { 0.86f, 0.62f, 0.44f };
const Color kDeep { 0.62f, 0.40f, 0.27f };

const Color kWhite { 0.97f, 0.97f, 0.97f };
const Color kBlack { 0.14f, 0.13f, 0.17f };

// Fills everything but the body colours, which the caller must set afterwards.
RoleLook Look(int id, std::string title, Costume costume, Color background)
{
    RoleLook l;
    // Pads the id to two digits because lookups compare the whole string: id 3 gives
    // "Role/Model/Role_03" and id 10 gives "Role/Model/Role_10".
    l.modelPath = "Role/Model/Role_" + std::string(id < 10 ? "0" : "") + std::to_string(id);
    l.title = std::move(title);
    l.costume = costume;
    l.background = background;
    return l;
}

// Paints one body colour over every region (a one-piece suit).
void Suit(BodyLook& b, const Color& c)
{
    // Skin, hands and shoes are not part of the suit, so callers colour them separately.
    b.body = b.sleeves = b.trousers = b.shins = c;
}
} // namespace

std::shared_ptr<Engine::Texture2D> MakeCheckTexture(const Color& a, const Color& b, int cells, int size)
{
    auto tex = std::make_shared<Engine::Texture2D>(size, size);
    // Both max calls guard the divisions: zero cells counts as one, and more cells than pixels
    // still gives checks one pixel wide. The division rounds down, so a size that is not a
    // multiple of the cell count leaves a narrow extra check at the far edges.
    const int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            tex->SetPixel(x, y, ((x / cell) + (y / cell)) % 2 == 0 ? a : b);
    // Smoothing is off so that the borders between checks stay hard when the small texture is
    // enlarged.
    tex->smooth = false;
    tex->name = "Checks";
    return tex;
}

std::vector<RoleLook> BuildRoleArtList()
{
    std::vector<RoleLook> list;

    RoleLook rookie = Look(0, "Rookie", Costume::None, { 1.0f, 0.86f, 0.38f });
    rookie.body.body = { 0.36f, 0.72f, 1.0f };
    rookie.body.sleeves = kFair;
    // Bare shins in the skin tone under white trousers make the trousers read as shorts.
    rookie.body.skin = rookie.body.hands = rookie.body.shins = kFair;
    rookie.body.trousers = kWhite;
    rookie.body.shoes = { 0.99f, 0.99f, 0.99f };
    rookie.body.hairColor = { 0.45f, 0.28f, 0.15f };
    list.push_back(rookie);

    RoleLook sporty = Look(1, "Sporty", Costume::Sporty, { 0.45f, 0.9f, 0.82f });
    Suit(sporty.body, { 0.93f, 0.19f, 0.22f });
    sporty.body.skin = sporty.body.hands = kTan;
    sporty.body.shoes = { 0.82f, 0.1f, 0.14f };
    sporty.body.hairColor = { 0.22f, 0.14f, 0.1f };
    list.push_back(sporty);

    RoleLook pirate = Look(2, "Pirate", Costume::Pirate, { 0.38f, 0.72f, 0.98f });
    pirate.body.body = pirate.body.sleeves = { 0.98f, 0.97f, 0.92f };
    pirate.body.trousers = pirate.body.shins = kBlack;
    pirate.body.shoes = { 0.36f, 0.2f, 0.1f };
    pirate.body.skin = pirate.body.hands = kLight;
    pirate.body.hairColor = { 0.16f, 0.1f, 0.08f };
    list.push_back(pirate);

    RoleLook chef = Look(3, "Chef", Costume::Chef, { 1.0f, 0.62f, 0.34f });
    chef.body.body = chef.body.sleeves = { 0.99f, 0.99f, 0.99f };
    chef.body.trousers = chef.body.shins = { 0.95f, 0.95f, 0.95f };
    // Eight cells over the default 32 pixels give checks of exactly 4 pixels.
    chef.body.trouserPattern = MakeCheckTexture({ 1, 1, 1 }, { 0.12f, 0.12f, 0.14f }, 8);
    chef.body.shoes = kBlack;
    chef.body.skin = chef.body.hands = kFair;
    chef.body.hairColor = { 0.4f, 0.24f, 0.12f };
    list.push_back(chef);

    RoleLook ninja = Look(4, "Ninja", Costume::Ninja, { 1.0f, 0.68f, 0.74f });
    Suit(ninja.body, { 0.2f, 0.2f, 0.27f });
    // Has to follow Suit, since it copies the body colour that Suit has just set onto skin, hands
    // and shoes.
    ninja.body.skin = ninja.body.hands = ninja.body.shoes = ninja.body.body;
    ninja.body.hasHair = false;
    ninja.body.face = false;
    list.push_back(ninja);

    RoleLook cowboy = Look(5, "Cowboy", Costume::Cowboy, { 0.58f, 0.84f, 1.0f });
    cowboy.body.body = cowboy.body.sleeves = { 1.0f, 0.56f, 0.16f };
    // Six cells do not divide 32 evenly: each check is 5 pixels wide, and the last 2 pixels of a
    // row or column start a seventh.
    cowboy.body.bodyPattern = MakeCheckTexture({ 1, 1, 1 }, { 0.78f, 0.62f, 0.5f }, 6);
    cowboy.body.trousers = cowboy.body.shins = { 0.27f, 0.45f, 0.82f };
    cowboy.body.shoes = { 0.46f, 0.26f, 0.1f };
    cowboy.body.skin = cowboy.body.hands = kTan;
    cowboy.body.hairColor = { 0.55f, 0.32f, 0.12f };
    list.push_back(cowboy);

    RoleLook astronaut = Look(6, "Astronaut", Costume::Astronaut, { 0.52f, 0.48f, 0.98f });
    Suit(astronaut.body, { 0.96f, 0.96f, 0.98f });
    astronaut.body.shoes = { 0.55f, 0.58f, 0.64f };
    astronaut.body.hands = { 0.78f, 0.8f, 0.85f };
    // The skin tone is still set although hair and face are switched off, as it would otherwise
    // stay at the BodyLook default.
    astronaut.body.skin = kLight;
    astronaut.body.hasHair = false;
    astronaut.body.face = false;
    list.push_back(astronaut);

    RoleLook knight = Look(7, "Knight", Costume::Knight, { 0.62f, 0.92f, 0.5f });
    Suit(knight.body, { 0.78f, 0.8f, 0.86f });
    knight.body.shoes = { 0.56f, 0.58f, 0.65f };
    knight.body.hands = { 0.64f, 0.66f, 0.72f };
    knight.body.skin = kFair;
    // Only the hair goes; unlike the ninja, astronaut and robot, the knight leaves the face flag
    // at its default.
    knight.body.hasHair = false;
    list.push_back(knight);

    RoleLook wizard = Look(8, "Wizard", Costume::Wizard, { 1.0f, 0.93f, 0.5f });
    Suit(wizard.body, { 0.56f, 0.3f, 0.88f });
    wizard.body.shoes = { 0.32f, 0.18f, 0.38f };
    wizard.body.skin = wizard.body.hands = kLight;
    wizard.body.hairColor = { 0.96f, 0.96f, 0.98f };
    list.push_back(wizard);

    RoleLook robot = Look(9, "Robot", Costume::Robot, { 0.5f, 0.95f, 0.74f });
    Suit(robot.body, { 0.66f, 0.71f, 0.78f });
    robot.body.skin = { 0.82f, 0.85f, 0.9f };
    robot.body.hands = robot.body.shoes = { 0.45f, 0.49f, 0.56f };
    robot.body.head = HeadShape::Boxy;
    robot.body.boxyTorso = true;
    robot.body.hasHair = false;
    robot.body.face = false;
    list.push_back(robot);

    RoleLook hero = Look(10, "Superhero", Costume::Superhero, { 1.0f, 0.84f, 0.22f });
    hero.body.body = hero.body.sleeves = hero.body.trousers = { 0.16f, 0.38f, 0.96f };
    // Shins share the shoe colour, so the two regions together look like tall boots.
    hero.body.shins = hero.body.shoes = { 0.92f, 0.14f, 0.18f };
    hero.body.skin = hero.body.hands = kDeep;
    hero.body.hairColor = { 0.1f, 0.08f, 0.1f };
    list.push_back(hero);

    RoleLook king = Look(11, "King", Costume::King, { 0.8f, 0.64f, 1.0f });
    king.body.body = king.body.sleeves = king.body.trousers = { 0.8f, 0.1f, 0.2f };
    king.body.shins = { 0.97f, 0.97f, 0.97f };
    king.body.shoes = { 0.3f, 0.06f, 0.1f };
    king.body.skin = king.body.hands = kLight;
    king.body.hairColor = { 0.5f, 0.32f, 0.18f };
    list.push_back(king);

    return list;
}

// Scans in order for an exact, case-sensitive match and returns the first one. The pointer refers
// into the caller's list, so it is valid only while that list lives and is not resized; copy the
// look to keep it longer.
const RoleLook* FindRoleLook(const std::vector<RoleLook>& list, std::string_view modelPath)
{
    for (const auto& look : list)
        if (look.modelPath == modelPath)
            return &look;
    return nullptr;
}

// Keeps the requested path in the look, so names derived from it still identify the unknown model.
// Skin, hair and costume stay at their defaults.
RoleLook DefaultRoleLook(std::string modelPath)
{
    RoleLook look;
    look.modelPath = std::move(modelPath);
    look.title = "Default";
    look.body.body = { 0.45f, 0.82f, 0.36f };
    look.body.sleeves = look.body.body;
    look.body.trousers = { 0.55f, 0.58f, 0.64f };
    look.background = { 0.8f, 0.9f, 1.0f };
    return look;
}

} // namespace Content
