// Requests, load completion and the budgeted per-frame delivery walk.
#include "framework/resources/ResManager.h"

#include "framework/core/NotifacitionManager.h"
#include "framework/core/TernDebug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"

#include <exception>

namespace TernFramework::Core {
namespace {

// Turns requests into a list of cells and hands their instances out a few per frame. A request
// appends a cell, sets status to 0 and starts its load; OnCellLoaded counts the finished loads in
// number and sets status to 1 once that reaches the list's size. Logic then walks the list, and
// DeliverCell gives instances to the receiver and the bus until the frame's budget is spent. List,
// number and status depend on each other, so a cell that is done must leave through Finish.
constexpr const char* kAllCmd = "All";

// The delivered instance: none for a missing asset, a new copy of a template when asked
// for, else the asset itself.
NotifyObject TakeInstance(const ResLoadCell& cell)
{
    if (!cell.preload)
        return {};
    if (cell.isInstantiate)
        if (auto prefab = std::dynamic_pointer_cast<Engine::Prefab>(cell.preload))
            return NotifyObject(Engine::Instantiate(prefab)); // null, with an engine error, for an empty template
    return NotifyObject(cell.preload);
}

void Announce(const std::string& path, const NotifyObject& object)
{
    // A delivery without an object still posts its path, with a null object, so a listener that
    // counts posts by path sees one for it too.
    if (Engine::Object* o = object.object())
        NotifacitionManager::Post(NotifyType::Msg_Resouce_Load, path, o);
    else if (object.asset())
        NotifacitionManager::Post(NotifyType::Msg_Resouce_Load, path, object.asset());
    else
        NotifacitionManager::Post(NotifyType::Msg_Resouce_Load, path, static_cast<Engine::Object*>(nullptr));
}

std::string ErrorLine(const ResLoadCell& cell, int32_t left, std::string_view what)
{
    return "Res Load Error: " + cell.path + " number:" + std::to_string(cell.number) + " left:" + std::to_string(left)
        + "  " + std::string(what);
}

} // namespace

void ResManager::Awake()
{
    if (!instance)
        instance = this;
}

void ResManager::OnDestroy()
{
    // Set for good: later requests return at once and late completions are ignored, so neither can
    // touch the emptied list.
    abandoned_ = true;
    resLoadCells.Clear();
    number = 0;
    status = 0;
    if (instance == this)
        instance = nullptr;
}

void ResManager::LoadRes(
    std::string_view _path, int32_t _number, IResLoadCallback* _callback, bool _isInstantiate, std::any _data)
{
    Request(_path, _number, _callback, _isInstantiate, std::move(_data), nullptr, {});
}

void ResManager::Request(std::string_view path, int32_t count, IResLoadCallback* callback, bool isInstantiate,
    std::any data, std::function<bool(const Engine::Asset&)> accepts, std::string typeName)
{
    if (abandoned_)
        return;
    // One new request pauses every cell. With two loaded cells and a third just added, number is 2
    // against a size of 3, and status stays 0 until the third load completes.
    status = 0;
    auto cell = std::make_shared<ResLoadCell>();
    cell->path = std::string(path);
    cell->number = count;
    cell->callback = callback;
    cell->data = std::move(data);
    cell->isInstantiate = isInstantiate;
    cell->accepts = std::move(accepts);
    cell->typeName = std::move(typeName);
    resLoadCells.PushBack(cell);

    std::shared_ptr<Engine::ResourceRequest> request = Engine::Resources::LoadAsync(cell->path);
    // The completion may run after this manager is gone, so the life token is tested before any
    // member, abandoned_ included, is read.
    std::weak_ptr<const void> life = LifeToken();
    std::weak_ptr<ResLoadCell> weakCell = cell;
    request->OnCompleted([this, life, weakCell](Engine::ResourceRequest& done) {
        if (life.expired() || abandoned_)
            return;
        OnCellLoaded(weakCell.lock(), done.asset());
    });
}

void ResManager::OnCellLoaded(const std::shared_ptr<ResLoadCell>& cell, const std::shared_ptr<Engine::Asset>& asset)
{
    // A cell finished before its load completed (asked for 0 instances) was already
    // taken off the count; its completion only lets the manager look again.
    if (cell && !cell->finished && !cell->loaded) {
        if (!asset)
            cell->loadError = "the resource does not exist";
        else if (cell->accepts && !cell->accepts(*asset))
            cell->loadError = "the resource is not a " + cell->typeName;
        else
            cell->preload = asset;
        // A failed or rejected load counts as loaded too; otherwise one missing path would hold
        // back all the other cells.
        cell->loaded = true;
        ++number;
    }
    if (number >= static_cast<int32_t>(resLoadCells.size()))
        status = 1;
}

void ResManager::Finish(const std::shared_ptr<ResLoadCell>& cell)
{
    // Only a loaded cell was added to number, so only such a cell is taken off; this keeps number
    // equal to the loaded cells in the list.
    if (cell->loaded)
        --number;
    cell->finished = true;
    cell->preload.reset();
    cell->callback.Reset();
    cell->data.reset();
    resLoadCells.RemoveFirst(cell);
}

bool ResManager::DeliverCell(const std::shared_ptr<ResLoadCell>& cell, int32_t& left)
{
    ResLoadCell& c = *cell;
    try {
        for (;;) {
            // A cell that used up the budget with its last instance is finished in the same frame.
            // With a budget of 15 and a single cell of 15, the list is empty after this call and
            // "All" goes out at once.
            if (left <= 0) {
                if (c.number <= 0)
                    Finish(cell);
                return true;
            }
            if (c.number <= 0) {
                Finish(cell);
                return true;
            }
            // Tested on every round because a receiver or bus listener may call LoadRes, which
            // sets status to 0; the remaining instances then wait for the new load.
            if (status != 1)
                return false;
            if (!c.loadError.empty()) {
                TernDebug::Error(ErrorLine(c, left, c.loadError));
                c.loadError.clear();
            }
            // Counted before the copy is made: an instance whose copy or callback fails is
            // spent, never retried.
            --c.number;
            --left;
            const NotifyObject instance = TakeInstance(c);
            // A destroyed receiver does not cancel the cell: its instances are still taken,
            // counted and announced on the bus.
            if (c.callback.gone())
                c.callback.Reset();
            if (IResLoadCallback* receiver = c.callback.Get())
                receiver->OnLoad(c.path, instance, c.data);
            Announce(c.path, instance);
        }
    } catch (const std::exception& e) {
        TernDebug::Error(ErrorLine(c, left, e.what()));
    } catch (...) {
        TernDebug::Error(ErrorLine(c, left, "unknown error"));
    }
    // After an exception the cell keeps its place and its remaining count for a later frame, while
    // the walk goes on to the next cell if budget is left.
    return true;
}

void ResManager::Logic()
{
    if (status != 1)
        return;
    int32_t left = frameLoadNum;
    // The budget is shared by all cells. With 15 allowed and two cells of 10, the first gives 10
    // and the second 5, keeping 5 for the next frame.
    resLoadCells.Walk([&](const std::shared_ptr<ResLoadCell>& cell) { return DeliverCell(cell, left) && left > 0; });
    if (resLoadCells.empty()) {
        status = 0;
        NotifacitionManager::Post(NotifyType::Msg_Resouce_Load, kAllCmd);
    }
}

} // namespace TernFramework::Core
