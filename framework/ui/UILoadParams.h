// What an open request carries through the asynchronous load of its screen.
#pragma once

#include <any>
#include <functional>

namespace TernFramework::Core {

class UIRoot;

struct UILoadParams {
    std::any data; // handed to OnOpen; empty for none
    std::function<void(UIRoot*)> callback; // called with the opened screen; may be empty
};

} // namespace TernFramework::Core
