// The bounded free list: counting, the limit, FIFO reuse and its text form.
#include "framework/core/RefPool.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace TernFramework::Core;

namespace CoreTests {
namespace {

// Checks a pool with a fixed limit, using an object that counts its Reset and Destroy calls: a
// queued object has been reset, a rejected one also destroyed. Get moves objects into the use
// count while there is room, and Recycle gives the place back and queues them. Tests note raw
// addresses before moving the shared pointers into the pool, so that reuse can be checked by
// identity.
struct Tracked final : IRef {
    int resets = 0;
    int destroys = 0;
    int value = 0;
    void Reset() override
    {
        ++resets;
        value = 0;
    }
    void Destroy() override { ++destroys; }
};

TEST(RefPoolTest, CountsUpToTheLimitThenHandsOutUncounted)
{
    RefPool pool(2);
    auto a = pool.Get<Tracked>();
    auto b = pool.Get<Tracked>();
    EXPECT_EQ(pool.RefUseCount, 2);
    auto c = pool.Get<Tracked>(); // fresh and uncounted
    EXPECT_EQ(pool.RefUseCount, 2);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);

    // Queue + counted has reached the limit: reset, then destroyed rather than queued.
    pool.Recycle(c);
    EXPECT_EQ(c->resets, 1);
    EXPECT_EQ(c->destroys, 1);
    EXPECT_EQ(pool.GetRefCount(), 0);
    // Recycling c gives no place back, since a and b still hold both.
    EXPECT_EQ(pool.RefUseCount, 2);
}

TEST(RefPoolTest, KeepsPoolingAfterABurstThatReachedTheLimit)
{
    RefPool pool(2);
    auto a = pool.Get<Tracked>();
    auto b = pool.Get<Tracked>();
    auto extra = pool.Get<Tracked>(); // uncounted: over the limit
    pool.Recycle(extra); // no room: destroyed, the count untouched
    EXPECT_EQ(extra->destroys, 1);
    EXPECT_EQ(pool.RefUseCount, 2);
    // The counted ones give their places back and are queued for reuse.
    Tracked* first = a.get();
    // The figures are the same as for extra, 2 counted and 0 queued, yet this one is queued: the
    // pool tells counted objects from uncounted ones.
    pool.Recycle(std::move(a));
    pool.Recycle(std::move(b));
    EXPECT_EQ(pool.RefUseCount, 0);
    EXPECT_EQ(pool.GetRefCount(), 2);
    EXPECT_EQ(pool.Get<Tracked>().get(), first);
    // The object from the line above was dropped without Recycle and still counts as in use.
    EXPECT_EQ(pool.ToString(), "Ref Count:1  Queue Count:1");
}

TEST(RefPoolTest, RecycledObjectsAreResetAndReusedOldestFirst)
{
    RefPool pool(4);
    auto a = pool.Get<Tracked>();
    auto b = pool.Get<Tracked>();
    a->value = 5;
    Tracked* first = a.get();
    Tracked* second = b.get();
    pool.Recycle(std::move(a));
    pool.Recycle(std::move(b));
    EXPECT_EQ(pool.RefUseCount, 0);
    EXPECT_EQ(pool.GetRefCount(), 2);
    EXPECT_EQ(pool.ToString(), "Ref Count:0  Queue Count:2");

    auto again = pool.Get<Tracked>();
    EXPECT_EQ(again.get(), first);
    EXPECT_EQ(again->value, 0);
    EXPECT_EQ(again->destroys, 0);
    EXPECT_EQ(pool.Get<Tracked>().get(), second);
    EXPECT_EQ(pool.ToString(), "Ref Count:2  Queue Count:0");
}

TEST(RefPoolTest, AddPrefillsWhileThereIsRoomAndOtherwiseDropsUntouched)
{
    RefPool pool(2);
    std::vector<std::shared_ptr<Tracked>> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(std::make_shared<Tracked>());
        pool.Add(made.back());
    }
    EXPECT_EQ(pool.GetRefCount(), 2);
    // The third object found the queue at its limit of 2 and was let go without Reset or Destroy.
    EXPECT_EQ(made[2]->resets + made[2]->destroys, 0);
    EXPECT_EQ(pool.Get<Tracked>(), made[0]);
    // Prefilled objects are not counted until they are handed out.
    EXPECT_EQ(pool.RefUseCount, 1);
}

TEST(RefPoolTest, QueueKeepsOrderAcrossManyCycles)
{
    // Uneven batches make the ring buffer wrap and grow.
    RefPool pool(50);
    std::vector<std::shared_ptr<Tracked>> out;
    for (int round = 0; round < 6; ++round) {
        // Batches run 7, 12, 17 and so on up to 32, below the limit of 50, so each object is
        // counted and goes back to the queue.
        const int batch = 7 + round * 5;
        // Tops up with new objects: the previous round ended by drawing the queue empty.
        while (static_cast<int>(out.size()) < batch)
            out.push_back(pool.Get<Tracked>());
        std::vector<Tracked*> order;
        for (auto& o : out) {
            order.push_back(o.get());
            pool.Recycle(std::move(o));
        }
        out.clear();
        EXPECT_EQ(pool.RefUseCount, 0);
        for (Tracked* expected : order) {
            out.push_back(pool.Get<Tracked>());
            EXPECT_EQ(out.back().get(), expected);
        }
    }
}

} // namespace
} // namespace CoreTests
