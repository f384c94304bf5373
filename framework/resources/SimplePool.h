// A plain free list of values (the ending sequence keeps its props in one). Callers size
// it with Init; taking from an empty pool is a programming error, logged, and yields a
// default-constructed value.
#pragma once

#include "framework/core/TernDebug.h"

#include <cstddef>
#include <deque>
#include <type_traits>
#include <vector>

namespace TernFramework::Core {

template <class T> class SimplePool {
public:
    std::deque<T> freeObject;

    void Init(const std::vector<T>& data) { freeObject.insert(freeObject.end(), data.begin(), data.end()); }

    // The first free object, removed from the pool.
    [[nodiscard]] T Get()
    {
        static_assert(std::is_default_constructible_v<T>, "SimplePool::Get needs a default value for an empty pool");
        if (freeObject.empty()) {
            TernDebug::Error("SimplePool: Get on an empty pool");
            return T {};
        }
        T value = std::move(freeObject.front());
        freeObject.pop_front();
        return value;
    }

    void Recycle(T _t) { freeObject.push_back(std::move(_t)); }
    [[nodiscard]] size_t Left() const { return freeObject.size(); }
    void Clear() { freeObject.clear(); }
};

} // namespace TernFramework::Core
