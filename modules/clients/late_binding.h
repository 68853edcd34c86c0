// How modules call each other. An interface header declares each function once:
//
//     inline constinit ModuleLink timingModule{"Timing"};
//
//     #ifdef QX_IN_TIMING
//     #define WVX_FUNCTION QX_EXPORTED_FUNCTION
//     #else
//     #define WVX_FUNCTION(...) QX_LATE_BOUND_FUNCTION(timingModule, __VA_ARGS__)
//     #endif
//
//     WVX_FUNCTION(WvxGetRetainTime, int32_t(CircuitRec* design));
//     WVX_FUNCTION(WvxFindRow, int(SignalRec& signal), -1);
//
// The exporting module sees an ordinary declaration and defines the function in the global
// namespace; a definition with other parameters has no declaration, which stops the build. Everyone
// else gets a stub of that name, which answers the last argument (zero or null without one) while
// the function cannot be bound.
#pragma once

#include <type_traits>
#include <utility>

// Another module, known by its display name.
class ModuleLink {
public:
    constexpr explicit ModuleLink(const char* displayName) : displayName_(displayName) {}

    // Whether the module is loaded and has not failed its start-up.
    bool Available() const;

    // Null when the module is missing, which switches its features off without a word. A module
    // that is there but lacks the function is reported to the user.
    void* Bind(const char* function) const;

private:
    const char* displayName_;
};

template <typename Signature>
class LateBound;

template <typename Result, typename... Parameters>
class LateBound<Result(Parameters...)> {
    // Results that cannot be made at compile time, such as strings, default to their empty value.
    static constexpr bool kHasFallback = std::is_scalar_v<Result>;
    using Fallback = std::conditional_t<kHasFallback, Result, bool>;

public:
    constexpr LateBound(const ModuleLink& module, const char* name, Fallback fallback = {})
        : module_(module), name_(name), fallback_(fallback) {}

    Result operator()(Parameters... arguments) {
        if (!function_) function_ = reinterpret_cast<decltype(function_)>(module_.Bind(name_));
        if (function_) return function_(std::forward<Parameters>(arguments)...);
        if constexpr (kHasFallback) {
            return fallback_;
        } else {
            return Result();
        }
    }

private:
    const ModuleLink& module_;
    const char* name_;
    Fallback fallback_;
    Result (*function_)(Parameters...) = nullptr;
};

#define QX_EXPORTED_FUNCTION(name, signature, ...) \
    __attribute__((visibility("default"))) std::type_identity_t<signature> name asm("_" #name)

#define QX_LATE_BOUND_FUNCTION(module, name, signature, ...) \
    inline constinit LateBound<signature> name { module, #name __VA_OPT__(, ) __VA_ARGS__ }
