// PLACEHOLDER in-app review until the review service lands: a request is counted and
// logged, no dialog is shown.
#pragma once

#include <cstdint>
#include <memory>

namespace Tern::Sdk::Helper {

class AppReview {
public:
    static inline std::unique_ptr<AppReview> I = std::make_unique<AppReview>();
    int32_t requests = 0;
    void Show();
};

} // namespace Tern::Sdk::Helper
