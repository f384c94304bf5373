// The framework's logging facade: TernDebug forwards to the logger chosen at framework
// start, which writes "<color=..>[flag] : message</color>" lines to the platform log.
#pragma once

#include "platform/engine/Object.h"

#include <fmt/format.h>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace TernFramework::Core {

class TernBaseLog {
public:
    virtual ~TernBaseLog() = default;
    virtual void Info(const std::string& message) = 0;
    virtual void Warning(const std::string& message) = 0;
    virtual void Error(const std::string& message) = 0;
};

// Development logger: every message with its colour tag, at its own platform level (so an
// error of the framework is an error line in the platform log, whatever the logger).
class TernDebugLog final : public TernBaseLog {
public:
    void Info(const std::string& message) override;
    void Warning(const std::string& message) override;
    void Error(const std::string& message) override;
};

// Release logger: info is dropped, warnings and errors keep their platform levels.
class TernReleaseLog final : public TernBaseLog {
public:
    void Info(const std::string& message) override;
    void Warning(const std::string& message) override;
    void Error(const std::string& message) override;
};

namespace detail {
// The text form of a logged value: strings as they are, objects by ToString() or their
// engine name, numbers and other formattable values through fmt.
template <class T> std::string LogText(const T& value)
{
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (requires { value.ToString(); })
        return std::string(value.ToString());
    else if constexpr (std::is_pointer_v<T> && requires { value->ToString(); })
        return value ? std::string(value->ToString()) : std::string("null");
    else if constexpr (std::is_pointer_v<
                           T> && std::is_base_of_v<Engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>)
        return value ? value->name() + " (" + value->TypeName() + ")" : std::string("null");
    else if constexpr (fmt::is_formattable<T>::value)
        return fmt::format("{}", value);
    else
        return Engine::SimpleTypeName<T>();
}
} // namespace detail

class TernDebug {
public:
    // Chosen by Init(); until then the first message initialises it (the framework root
    // decides the kind, the development logger when there is no root yet).
    static inline std::unique_ptr<TernBaseLog> logInstance;

    // Development logger when FrameworkMain::instance is absent or has isDev set.
    static void Init();

    // "<color={0}>[{1}] : {2}</color>" with color, flag and message.
    [[nodiscard]] static std::string Format(std::string_view flag, std::string_view message, std::string_view color);

    template <class T> static void Info(const T& message) { Logger().Info(detail::LogText(message)); }
    template <class T> static void Warnning(const T& message) { Logger().Warning(detail::LogText(message)); }
    template <class T> static void Error(const T& message) { Logger().Error(detail::LogText(message)); }

private:
    static TernBaseLog& Logger();
};

} // namespace TernFramework::Core
