// The resource manager: every packaged resource is requested here by path, loaded
// asynchronously, and handed out on the manager's per-frame tick (Logic) once every
// outstanding request has finished loading: in request order, at most frameLoadNum
// instances per frame, each to its request's callback and announced on the bus channel
// Msg_Resouce_Load with the path as command; "All" follows each time the list drains.
//
// The manager keeps no cache: each request runs its own load and drops the asset when
// it is finished. Main thread only; loads complete at the start of a later frame.
#pragma once

#include "framework/resources/IResLoadCallback.h"
#include "framework/resources/ResLoadCell.h"
#include "framework/resources/detail/WalkList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace TernFramework::Core {

class ResManager : public Engine::Behaviour {
public:
    // Set by the resource kit (and by Awake when unset); null once the manager is gone.
    static inline Engine::Ref<ResManager> instance;

    static constexpr int32_t Frame_Load_Count = 15;

    // Deliveries allowed per frame; a flow loader sets it per step and leaves it set.
    int32_t frameLoadNum = Frame_Load_Count;
    // Requests in request order. A cell stays here until all its instances are out.
    detail::WalkList<std::shared_ptr<ResLoadCell>> resLoadCells;
    // How many cells in the list have finished loading.
    int32_t number = 0;
    // 0 waiting for loads, 1 delivering.
    int32_t status = 0;

    // Requests _number instances of the resource at _path (a path without extension).
    // With _isInstantiate each instance of a template is a new copy; other assets are
    // handed out as they are (assets are shared, read-only data). A path that does not
    // exist is delivered _number times as none, with one error line. Pauses delivery
    // until this load, and every other outstanding one, has finished.
    void LoadRes(
        std::string_view _path, int32_t _number, IResLoadCallback* _callback, bool _isInstantiate, std::any _data = {});
    // The same, accepting only assets of type T (Engine::Prefab for scene objects):
    // an asset of another type is delivered as none.
    template <class T>
    void LoadRes(
        std::string_view _path, int32_t _number, IResLoadCallback* _callback, bool _isInstantiate, std::any _data = {})
    {
        Request(
            _path, _number, _callback, _isInstantiate, std::move(_data),
            [](const Engine::Asset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; },
            Engine::SimpleTypeName<T>());
    }

    // The per-frame delivery, called by the resource kit.
    void Logic();
    void Init() { }

    void Awake() override;
    // Pending loads are abandoned: their completions no longer reach this manager.
    void OnDestroy() override;

private:
    void Request(std::string_view path, int32_t count, IResLoadCallback* callback, bool isInstantiate, std::any data,
        std::function<bool(const Engine::Asset&)> accepts, std::string typeName);
    void OnCellLoaded(const std::shared_ptr<ResLoadCell>& cell, const std::shared_ptr<Engine::Asset>& asset);
    // False when delivery must stop for this frame (a callback made a new request).
    bool DeliverCell(const std::shared_ptr<ResLoadCell>& cell, int32_t& left);
    void Finish(const std::shared_ptr<ResLoadCell>& cell);

    bool abandoned_ = false;
};

} // namespace TernFramework::Core
