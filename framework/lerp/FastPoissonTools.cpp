// Poisson-disc sampler. The grid cell is r / sqrt(2), so a cell holds at most one point and a
// candidate only needs the cells within r of it checked.
#include "framework/lerp/FastPoissonTools.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace Tern::Lerp {
namespace {

using Engine::Vector2;

// Beyond this the request is a data fault, not a layout: refuse rather than allocate gigabytes.
constexpr double kMaxCells = 16.0 * 1024.0 * 1024.0;

// Maps positions to square cells stored row by row in one array. A slot holds an index into the
// sampler's point list, or -1 while empty, so the list must not be reordered during sampling.
class Grid {
public:
    Grid(double cell, int64_t columns, int64_t rows)
        : cell_(cell)
        , columns_(columns)
        , rows_(rows)
        , slots_(static_cast<std::size_t>(columns * rows), -1)
    {
    }

    // Rounding down, not towards zero, puts negative coordinates in row -1 and not in row 0;
    // FarFromAll relies on this and clamps the result.
    [[nodiscard]] int64_t Row(double y) const { return static_cast<int64_t>(std::floor(y / cell_)); }
    [[nodiscard]] int64_t Column(double x) const { return static_cast<int64_t>(std::floor(x / cell_)); }
    [[nodiscard]] int64_t RowCount() const { return rows_; }
    [[nodiscard]] int64_t ColumnCount() const { return columns_; }
    // No range check is made: callers must pass a row and column inside the grid.
    [[nodiscard]] int& At(int64_t row, int64_t column)
    {
        return slots_[static_cast<std::size_t>(row * columns_ + column)];
    }
    [[nodiscard]] int& At(const Vector2& p) { return At(Row(p.y), Column(p.x)); }

private:
    double cell_;
    int64_t columns_;
    int64_t rows_;
    std::vector<int> slots_;
};

// Looks only at cells touching the square of half-width r around c. With r 1 the cell is about
// 0.707, so c.x = 2 covers columns 1 to 4, cut off at the grid's edges.
bool FarFromAll(Grid& grid, const std::vector<Vector2>& points, const Vector2& c, float r)
{
    const int64_t rowFirst = std::max<int64_t>(0, grid.Row(static_cast<double>(c.y) - r));
    const int64_t rowLast = std::min<int64_t>(grid.RowCount() - 1, grid.Row(static_cast<double>(c.y) + r));
    const int64_t columnFirst = std::max<int64_t>(0, grid.Column(static_cast<double>(c.x) - r));
    const int64_t columnLast = std::min<int64_t>(grid.ColumnCount() - 1, grid.Column(static_cast<double>(c.x) + r));
    const float rSqr = r * r;
    for (int64_t row = rowFirst; row <= rowLast; ++row) {
        for (int64_t column = columnFirst; column <= columnLast; ++column) {
            const int index = grid.At(row, column);
            if (index < 0)
                continue;
            const Vector2 d = points[static_cast<std::size_t>(index)] - c;
            // Squared distances avoid a square root per point; a point exactly r away is accepted.
            if (glm::dot(d, d) < rSqr)
                return false;
        }
    }
    return true;
}

} // namespace

// Grows the layout outwards from one random point. Each round picks a random active point and
// tries candidates around it: the first that fits joins both the list and the active set, while a
// point with no success retires. The loop ends because each round adds a point or retires one, and
// the grid has room for a limited number.
std::vector<Vector2> FastPoissonTools::Sample2D(int32_t seed, float width, float height, float r, int32_t k)
{
    std::vector<Vector2> points;
    // Written as a negated "all positive" test so that NaN, which fails every comparison, is
    // refused too.
    if (!(width > 0.0f && height > 0.0f && r > 0.0f) || !std::isfinite(width) || !std::isfinite(height)
        || !std::isfinite(r)) {
        Engine::Log::Warning("FastPoissonTools.Sample2D: width, height and r must be positive, got "
            + std::to_string(width) + ", " + std::to_string(height) + ", " + std::to_string(r));
        return points;
    }
    const double cell = static_cast<double>(r) / 1.4142135623730951;
    // Rounded up to cover the whole rectangle: width 10 with r 1 gives 14.14, so 15 columns.
    const double columns = std::ceil(width / cell);
    const double rows = std::ceil(height / cell);
    // Compared as doubles, before the casts and the multiplication in Grid could overflow.
    if (columns * rows > kMaxCells) {
        Engine::Log::Warning("FastPoissonTools.Sample2D: " + std::to_string(width) + " x " + std::to_string(height)
            + " with r " + std::to_string(r) + " needs too many grid cells");
        return points;
    }
    Grid grid(cell, static_cast<int64_t>(columns), static_cast<int64_t>(rows));

    Engine::Random::InitState(static_cast<uint32_t>(seed));

    // The shared generator's float range is closed; keep the first point off the far edges.
    Vector2 first { Engine::Random::Range(0.0f, width), Engine::Random::Range(0.0f, height) };
    // A coordinate equal to the width could fall in the column after the last one when the width
    // is a whole number of cells.
    if (first.x >= width)
        first.x = std::nextafter(width, 0.0f);
    if (first.y >= height)
        first.y = std::nextafter(height, 0.0f);
    points.push_back(first);
    grid.At(first) = 0;
    std::vector<int> active { 0 };

    while (!active.empty()) {
        const int slot = Engine::Random::Range(0, static_cast<int>(active.size()));
        const Vector2 p = points[static_cast<std::size_t>(active[static_cast<std::size_t>(slot)])];
        bool accepted = false;
        // With k zero or negative no candidate is tried, so the result is the first point alone.
        for (int32_t attempt = 0; attempt < k; ++attempt) {
            const Vector2 v = Engine::Random::insideUnitCircle();
            const float length = glm::length(v);
            // A vector of almost no length cannot be normalised; the candidate then lands almost
            // on p and is rejected by the checks below.
            const Vector2 d = length <= 0.00001f ? Vector2 { 0.0f } : v / length;
            // r·d + r·v puts the candidate between r and 2r from p.
            const Vector2 c = p + r * d + r * v;
            // The bounds test must come first, as the grid access after it does not check its
            // indices.
            if (c.y >= height || c.y < 0.0f || c.x >= width || c.x < 0.0f)
                continue;
            // An occupied cell rules the candidate out without scanning its neighbours.
            if (grid.At(c) >= 0)
                continue;
            if (!FarFromAll(grid, points, c, r))
                continue;
            const int index = static_cast<int>(points.size());
            points.push_back(c);
            grid.At(c) = index;
            active.push_back(index);
            accepted = true;
            break;
        }
        if (!accepted)
            active.erase(active.begin() + slot);
    }
    return points;
}

std::vector<Vector2> FastPoissonTools::Sample2D(float width, float height, float r, int32_t k)
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return Sample2D(static_cast<int32_t>(static_cast<uint32_t>(ticks)), width, height, r, k);
}

} // namespace Tern::Lerp
