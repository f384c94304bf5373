// Registration and handlers of the scene bus observers.
#include "framework/core/NotifyMsgTrigger.h"

#include "framework/core/NotifacitionManager.h"
#include "platform/engine/GameObject.h"

namespace TernFramework::Core {

// Connects scene objects to the bus: Start registers their handlers and OnDestroy removes them
// through equal delegates. The handlers compare the event's Cmd with a record key or with the
// object's name.
void NotifyMsgTrigger::Start()
{
    if (startEvent)
        startEvent->Invoke();
    NotifacitionManager::AddObserver(type, EventListenerDelegate(this, &NotifyMsgTrigger::OnNotify));
}

void NotifyMsgTrigger::OnDestroy()
{
    // Looks on the channel that type names now, so type must not change after Start.
    NotifacitionManager::RemoveObserver(type, EventListenerDelegate(this, &NotifyMsgTrigger::OnNotify));
}

void NotifyMsgTrigger::OnNotify(NotifyEvent* evt)
{
    // Index walk over a copy of each callback: a callback may edit the records.
    for (size_t i = 0; i < eventArr.size(); ++i) {
        if (eventArr[i].key != evt->Cmd || !eventArr[i].callback)
            continue;
        // Keeps the running callback intact if it edits eventArr. Records it appends are still
        // reached in this pass.
        CallbackList callback = *eventArr[i].callback;
        callback.Invoke();
    }
}

void NotifyMsgTrigger_SetActive::Start()
{
    if (autoHide)
        gameObject()->SetActive(false);
    // Registered even when just hidden, since a hidden object must still hear the command that
    // shows it.
    NotifacitionManager::AddObserver(
        NotifyType::Msg_AcitveCmd_Show, EventListenerDelegate(this, &NotifyMsgTrigger_SetActive::OnShow));
    NotifacitionManager::AddObserver(
        NotifyType::Msg_AcitveCmd_Hide, EventListenerDelegate(this, &NotifyMsgTrigger_SetActive::OnHide));
}

void NotifyMsgTrigger_SetActive::OnDestroy()
{
    NotifacitionManager::RemoveObserver(
        NotifyType::Msg_AcitveCmd_Show, EventListenerDelegate(this, &NotifyMsgTrigger_SetActive::OnShow));
    NotifacitionManager::RemoveObserver(
        NotifyType::Msg_AcitveCmd_Hide, EventListenerDelegate(this, &NotifyMsgTrigger_SetActive::OnHide));
}

void NotifyMsgTrigger_SetActive::OnShow(NotifyEvent* evt)
{
    // Exact match, so objects that share a name all react.
    if (evt->Cmd != gameObject()->name())
        return;
    gameObject()->SetActive(true);
    // Runs after activation, and also when the object was already active.
    if (showEvent)
        showEvent->Invoke();
}

void NotifyMsgTrigger_SetActive::OnHide(NotifyEvent* evt)
{
    if (evt->Cmd == gameObject()->name())
        gameObject()->SetActive(false);
}

} // namespace TernFramework::Core
