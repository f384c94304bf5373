// Per-runtime services of the subsystems above the core (physics world, tween manager,
// render settings, audio), one per type. Made on first use and destroyed in the reverse
// order of their creation.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class ServiceLocator {
public:
    ServiceLocator() = default;
    ~ServiceLocator() { Clear(); }
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    template <class T> T& Get()
    {
        if (T* found = Find<T>())
            return *found;
        auto made = std::shared_ptr<T>(new T());
        T& ref = *made;
        Set<T>(std::move(made));
        return ref;
    }
    template <class T> T* Find()
    {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> void Set(std::shared_ptr<T> service)
    {
        auto key = std::type_index(typeid(T));
        if (services_.find(key) == services_.end())
            order_.push_back(key);
        services_[key] = std::move(service);
    }
    void Clear()
    {
        for (auto it = order_.rbegin(); it != order_.rend(); ++it)
            services_.erase(*it);
        order_.clear();
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::type_index> order_;
};

} // namespace Engine
