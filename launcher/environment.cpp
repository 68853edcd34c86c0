/*
 * Turns the reported system facts into a platform kind and into messages for unmet requirements.
 * Nothing is shown or queried here: the caller passes the facts in and decides what to do with
 * each message. The messages are views of string literals, so they stay valid after the facts are
 * gone.
 */
#include "launcher/environment.h"

#include <utility>

#include "platform/clock.h"

namespace launcher {
namespace {

using Version = std::pair<int, int>;

// NT reports one version for all its releases; its kernel's date tells them apart.
Version GetNtVersionFromKernelDate(const platform::SystemFacts& system) {
    constexpr int kFirstYearOfNt4 = 1996;
    // A missing kernel date counts as new, so the answer is then 4.0. A date in 1995 gives 3.51,
    // one in 1996 gives 4.0.
    const bool old =
        system.kernelDate && platform::LocalDateTime(*system.kernelDate).year < kFirstYearOfNt4;
    return old ? Version(3, 51) : Version(4, 0);
}

}  // namespace

PlatformKind GetPlatformKind(const platform::SystemFacts& system) {
    if (system.isNt) {
        // Pairs compare by major number first: 3.51 falls below 3.70, and 4.0 lies above it.
        return GetNtVersionFromKernelDate(system) >= Version(3, 70) ? PlatformKind::Nt4
                                                                    : PlatformKind::Nt3;
    }
    // A minor number of 50 or more also counts as Windows 95: 3.95 does, 3.11 does not.
    return system.majorVersion > 3 || system.minorVersion >= 50 ? PlatformKind::Windows95
                                                                : PlatformKind::Windows3;
}

std::vector<std::string_view> CheckEnvironment(const platform::SystemFacts& system) {
    std::vector<std::string_view> faults;
    // Version 3.0 itself is refused; 3.1 is the lowest that passes. Faults accumulate, so one
    // system can give all three.
    if (Version(system.majorVersion, system.minorVersion) <= Version(3, 0)) {
        faults.emplace_back("Quindarvel requires Microsoft Windows 3.1 or later.");
    }
    if (!system.enhancedMode) {
        faults.emplace_back(
            "Quindarvel requires Microsoft Windows to be running in 386 extended mode. Please see "
            "the Microsoft Windows User's Guide for information on how to configure Microsoft "
            "Windows to run in 386 extended mode.");
    }
    if (!system.scalableFonts) {
        faults.emplace_back(
            "Quindarvel requires TrueType fonts to be enabled and at least one TrueType font to be "
            "installed. This can be accomplished using the Control Panel. Please see the Microsoft "
            "Windows User's Guide for information on using TrueType fonts with Microsoft Windows.");
    }
    return faults;
}

std::optional<std::string_view> CheckFullWindowDrag(const platform::SystemFacts& system) {
    const PlatformKind kind = GetPlatformKind(system);
    // Both Windows 3 and NT 3 kinds pass whatever the setting says.
    const bool affected = kind == PlatformKind::Windows95 || kind == PlatformKind::Nt4;
    if (!affected || !system.fullWindowDrag) return std::nullopt;
    return "Quindarvel will not work while the System Display property, 'Show window contents "
           "while "
           "dragging' is enabled. See the readme file for more information.";
}

}  // namespace launcher
