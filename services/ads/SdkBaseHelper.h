// The base of the SDK services the SDK holder creates and keeps for the whole run.
#pragma once

namespace Tern::Sdk::Helper {

class SdkBaseHelper {
public:
    virtual ~SdkBaseHelper() = default;
    virtual void Init() = 0;
    virtual void OnApplication(bool isPause) = 0;
};

} // namespace Tern::Sdk::Helper
