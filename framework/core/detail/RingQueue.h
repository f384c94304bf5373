// A FIFO on a growing ring buffer (capacity a power of two): once warm, push and pop allocate nothing (a deque
// frees and allocates blocks as its ends move, which a steady-state pool must avoid).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace TernFramework::Core::detail {

template <class T> class RingQueue {
public:
    [[nodiscard]] size_t size() const { return count_; }
    [[nodiscard]] bool empty() const { return count_ == 0; }

    void push(T value)
    {
        if (count_ == slots_.size())
            Grow();
        slots_[(head_ + count_) & (slots_.size() - 1)] = std::move(value);
        ++count_;
    }
    // Precondition: not empty.
    T pop()
    {
        T value = std::move(slots_[head_]);
        slots_[head_] = T();
        head_ = (head_ + 1) & (slots_.size() - 1);
        --count_;
        return value;
    }
    void clear()
    {
        slots_.clear();
        head_ = count_ = 0;
    }

private:
    void Grow()
    {
        std::vector<T> bigger(slots_.empty() ? 8 : slots_.size() * 2);
        for (size_t i = 0; i < count_; ++i)
            bigger[i] = std::move(slots_[(head_ + i) & (slots_.size() - 1)]);
        slots_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> slots_;
    size_t head_ = 0;
    size_t count_ = 0;
};

} // namespace TernFramework::Core::detail
