// Lazily created plain singletons: class LocalizationManager : public Singleton<LocalizationManager>.
#pragma once

#include "framework/core/FrameworkStatics.h"

#include <memory>

namespace TernFramework::Core {

// T needs a public default constructor. The instance lives until the process ends
// (or ResetFrameworkStatics / Reset in tests).
template <class T> class Singleton {
public:
    static inline std::unique_ptr<T> I;

    static T& GetInstance()
    {
        if (!I) {
            static const bool enrolled = (detail::EnrolStaticReset(&Singleton::Reset), true);
            (void)enrolled;
            I = std::make_unique<T>();
        }
        return *I;
    }
    static void Create() { (void)GetInstance(); }
    // For tests: the next GetInstance makes a fresh instance.
    static void Reset() { I.reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;
};

} // namespace TernFramework::Core
