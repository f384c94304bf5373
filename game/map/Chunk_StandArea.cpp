#include "game/map/Chunk_StandArea.h"

#include "framework/lerp/FastPoissonTools.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

void Chunk_StandArea::Start()
{
    EnsurePositions();
}

void Chunk_StandArea::EnsurePositions()
{
    if (prepared_)
        return;
    // Set before CreatePos, which is virtual, so an override that asks for a position cannot
    // recurse into this setup. Later edits to PersonPos do not reach the draw pool.
    prepared_ = true;
    if (PersonPos.empty())
        CreatePos();
    UsingPos = PersonPos;
    randomLen = static_cast<int32_t>(UsingPos.size());
}

void Chunk_StandArea::CreatePos()
{
    PersonPos.clear();
    // Seeded from the shared generator, so a level replays the same layout for the same seed.
    const auto seed = static_cast<int32_t>(Engine::Random::Range(0, 0x7fffffff));
    const auto sample = Tern::Lerp::FastPoissonTools::Sample2D(seed, 2 * Width, 2 * Height, R, 30);
    for (const auto& p : sample)
        PersonPos.emplace_back(p.x - Width, 0.0f, p.y - Height);
    // Nearest to the centre first; distances within a hundredth of each other may come in
    // either order. The comparison is by exact distance: cutting the difference to
    // hundredths makes "equal" intransitive, which no sort allows. An order of indices is
    // sorted rather than the vectors themselves: g++ 12 at -O3 builds the merge buffer of a
    // stable sort of 2- and 3-float vectors wrongly (the first element comes back as
    // whatever the buffer held), while a buffer of plain integers is built right.
    std::vector<float> distance;
    distance.reserve(PersonPos.size());
    for (const Engine::Vector3& p : PersonPos)
        distance.push_back(glm::length(p));
    std::vector<size_t> order(PersonPos.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&distance](size_t a, size_t b) { return distance[a] < distance[b]; });
    std::vector<Engine::Vector3> sorted;
    sorted.reserve(order.size());
    for (const size_t i : order)
        sorted.push_back(PersonPos[i]);
    PersonPos = std::move(sorted);
}

Engine::Vector3 Chunk_StandArea::GetWorldPos(int32_t _id)
{
    EnsurePositions();
    if (_id < 0 || _id >= static_cast<int32_t>(PersonPos.size())) {
        Engine::Log::Error("Chunk_StandArea '" + gameObject()->name() + "': no position " + std::to_string(_id));
        return transform()->position();
    }
    return transform()->TransformPoint(PersonPos[static_cast<size_t>(_id)]);
}

std::vector<Engine::Vector3> Chunk_StandArea::GetWorldPosArray()
{
    EnsurePositions();
    std::vector<Engine::Vector3> out;
    out.reserve(PersonPos.size());
    for (const auto& p : PersonPos)
        out.push_back(transform()->TransformPoint(p));
    // An area without positions yields its own origin, so callers get at least one point.
    if (out.empty())
        out.push_back(transform()->position());
    return out;
}

Engine::Vector3 Chunk_StandArea::RandomPos()
{
    EnsurePositions();
    if (randomLen <= 0) {
        Engine::Log::Error("Chunk_StandArea '" + gameObject()->name() + "': every position has been drawn");
        if (PersonPos.empty())
            return Engine::Vector3(0.0f);
        return PersonPos[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(PersonPos.size())))];
    }
    // Swapping the drawn entry with the last undrawn one removes it without shifting the rest.
    // With randomLen 5 and i 1, entry 1 is taken, randomLen drops to 4 and entries 1 and 4 swap,
    // which puts the taken one outside the next range.
    const int i = Engine::Random::Range(0, randomLen);
    const Engine::Vector3 taken = UsingPos[static_cast<size_t>(i)];
    --randomLen;
    std::swap(UsingPos[static_cast<size_t>(i)], UsingPos[static_cast<size_t>(randomLen)]);
    return taken;
}

Engine::Vector3 Chunk_StandArea::RandomWorldPos()
{
    return transform()->TransformPoint(RandomPos());
}
