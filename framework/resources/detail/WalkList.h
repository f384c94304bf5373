// A list that may change while it is being walked: the one rule behind the resource
// manager's delivery walk and the pools' per-frame logic pass.
//
// During Walk, removing an element never makes the walk pass over the element after it,
// and elements appended during the walk are reached in the same walk. Walks may nest
// (a visited element may start another walk of the same list). Main thread only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace TernFramework::Core::detail {

template <class T> class WalkList {
public:
    WalkList() = default;
    // A copy starts with no walk in progress.
    WalkList(const WalkList& other)
        : items_(other.items_)
    {
    }
    WalkList& operator=(const WalkList& other)
    {
        items_ = other.items_;
        for (size_t* cursor : cursors_)
            *cursor = std::min(*cursor, items_.size());
        return *this;
    }

    void PushBack(T value) { items_.push_back(std::move(value)); }

    void RemoveAt(size_t index)
    {
        if (index >= items_.size())
            return;
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        for (size_t* cursor : cursors_)
            if (index < *cursor)
                --*cursor;
    }
    // Removes the first element equal to value; false when there is none.
    template <class U> bool RemoveFirst(const U& value)
    {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == value) {
                RemoveAt(i);
                return true;
            }
        return false;
    }
    template <class Pred> void RemoveIf(Pred&& pred)
    {
        for (size_t i = items_.size(); i-- > 0;)
            if (pred(items_[i]))
                RemoveAt(i);
    }
    void Clear()
    {
        items_.clear();
        for (size_t* cursor : cursors_)
            *cursor = 0;
    }

    // Calls visit(element) for each element in order; visit returns false to end the
    // walk. The element is passed by value, so visit may remove it.
    template <class Visit> void Walk(Visit&& visit)
    {
        size_t next = 0;
        cursors_.push_back(&next);
        struct Pop {
            std::vector<size_t*>& cursors;
            ~Pop() { cursors.pop_back(); }
        } pop { cursors_ };
        while (next < items_.size()) {
            T item = items_[next];
            ++next;
            if (!visit(item))
                break;
        }
    }

    [[nodiscard]] size_t size() const { return items_.size(); }
    [[nodiscard]] bool empty() const { return items_.empty(); }
    [[nodiscard]] const T& operator[](size_t index) const { return items_[index]; }
    [[nodiscard]] auto begin() const { return items_.begin(); }
    [[nodiscard]] auto end() const { return items_.end(); }
    template <class U> [[nodiscard]] bool Contains(const U& value) const
    {
        return std::find(items_.begin(), items_.end(), value) != items_.end();
    }

private:
    std::vector<T> items_;
    // The "next index" of every walk in progress, innermost last.
    std::vector<size_t*> cursors_;
};

} // namespace TernFramework::Core::detail
