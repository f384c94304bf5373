// The network check and post of the sender agent.
#include "framework/core/NotifyMsgSenderAgent.h"

#include "framework/core/NotifacitionManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace TernFramework::Core {

// Posts a button's command according to the network state. Offline, the fixed command goes out on
// the same channel with the same parameters, and the early return leaves the panel open. Online,
// the configured msg is posted first and the parent is hidden afterwards.
void NotifyMsgSenderAgent::Post()
{
    const auto reachability = Engine::Application::internetReachability();
    if (reachability == Engine::NetworkReachability::NotReachable) {
        Engine::Log::Info("当前网络不可用");
        NotifacitionManager::Post(type, NotifySender(this), "ShowWuWang", ParamsInt, ParamsFloat, ParamsObj.Get());
        return;
    }
    Engine::Log::Info(reachability == Engine::NetworkReachability::ReachableViaLocalAreaNetwork ? "当前网络为Wifi"
                                                                                                : "当前网络为移动网络");
    NotifacitionManager::Post(type, NotifySender(this), msg, ParamsInt, ParamsFloat, ParamsObj.Get());
    // An object at the top of the hierarchy has no parent, so nothing is hidden.
    if (Engine::Transform* parent = transform()->parent())
        parent->gameObject()->SetActive(false);
}

} // namespace TernFramework::Core
