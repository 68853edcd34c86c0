#include "core/debug/profiler.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/paths/file_path.h"
#include "core/settings/settings.h"
#include "core/strings/bounded_string.h"
#include "core/strings/format.h"
#include "core/util/date_time.h"
#include "platform/clock.h"

namespace {

constexpr std::string_view kSection = "prf";
constexpr size_t kMaxNameLength = 31;
constexpr size_t kMaxMessageLength = 71;
constexpr size_t kStoreGranule = 32;
constexpr size_t kTopCount = 10;

struct Entry {
    std::string name;
    int64_t hits = 0;
    int64_t timeIn = 0;     // Milliseconds in the section itself.
    int64_t timeTotal = 0;  // With those of the sections that it entered directly.
};

int32_t NumberSetting(std::string_view key, std::string_view fallback) {
    return StrToLong(INIGETSTRING(EINIFILE::Main, kSection, key, fallback));
}

class Profiler {
public:
    explicit Profiler(const FilePath& report)
        : report_(report), active_(INIGETBOOLEAN(EINIFILE::Main, kSection, "start", true)) {
        report_.FILEDELETE();
        const int32_t stack = NumberSetting("stack", "25");
        const int32_t store = NumberSetting("store", "200");
        if (stack <= 0) {
            Note("Unable to initialize profiling stack");
        } else if (store < 0) {
            Note("Unable to initialize profiling store");
        } else {
            stackLimit_ = static_cast<size_t>(stack);
            storeLimit_ = (static_cast<size_t>(store) / kStoreGranule + 1) * kStoreGranule;
            enabled_ = true;
        }
    }

    bool IsActive() const { return active_; }

    void Enter(std::string_view name) {
        if (!enabled_ || !active_) return;
        Charge();
        if (stack_.size() < stackLimit_) {
            stack_.push_back({std::string(name.substr(0, kMaxNameLength))});
        } else {
            ++unstacked_;
            Note("Profiling stack has overflowed");
        }
    }

    void Leave() {
        Charge();
        if (unstacked_ > 0) {
            --unstacked_;
        } else if (!stack_.empty()) {
            const Entry visit = std::move(stack_.back());
            stack_.pop_back();
            Store(visit);
            if (!stack_.empty()) stack_.back().timeTotal += visit.timeIn;
        }
    }

    void Finish() {
        if (!stack_.empty()) {
            Note("PrfIn calls didn't match PrfOut calls.");
            Note(StrFormat("Top most function left was '%s'\n", stack_.back().name));
        }
        FILEOPEN(report_, EFILEACCESS::Write, EFILEMODE::Text).Write(Report());
    }

private:
    void Note(std::string_view message) {
        message = message.substr(0, kMaxMessageLength);
        if (std::find(messages_.begin(), messages_.end(), message) == messages_.end()) {
            messages_.emplace_back(message);
        }
    }

    void Charge() {
        const uint32_t now = platform::Milliseconds();
        if (!stack_.empty()) {
            stack_.back().timeIn += now - lastCharge_;
            stack_.back().timeTotal += now - lastCharge_;
        }
        lastCharge_ = now;
    }

    void Store(const Entry& visit) {
        totalTime_ += visit.timeIn;
        if (store_.size() == storeLimit_ && !store_.contains(visit.name)) {
            return Note("Profile store has overflowed");
        }
        Entry& entry = store_[visit.name];
        entry.name = visit.name;
        ++entry.hits;
        entry.timeIn += visit.timeIn;
        entry.timeTotal += visit.timeTotal;
    }

    std::string Table(const std::vector<Entry>& entries) const {
        std::string table =
            "    Function                           Hits      TimeIn    TimeTotal\n"
            "    --------                           ----      ------    ---------\n\n";
        const int64_t whole = std::max<int64_t>(totalTime_, 1);
        for (const Entry& entry : entries) {
            std::string name = entry.name;
            name.resize(kMaxNameLength + 1, '.');
            table += StrFormat("    %s  %5ld       %3ld%%       %3ld%%\n", name, entry.hits,
                               entry.timeIn * 100 / whole, entry.timeTotal * 100 / whole);
        }
        return table;
    }

    std::string Report() const {
        const int64_t now = UTLTIMEGET();
        std::string report =
            "=========================  Brantoquile Profile  =========================\n\n\n";
        report += StrFormat("Date: %s\nTime: %s\n\n\n", UTLDATE(DateForm::Long, now), UTLTIME(now));
        report += "Errors\n------\n\n";
        for (const std::string& message : messages_) report += StrFormat("     %s\n", message);
        report += "\n\n";
        if (!enabled_) return report;

        std::vector<Entry> byName;
        byName.reserve(store_.size());
        for (const auto& [name, entry] : store_) byName.push_back(entry);
        std::vector<Entry> slowest = byName;
        std::stable_sort(slowest.begin(), slowest.end(),
                         [](const Entry& a, const Entry& b) { return a.timeIn > b.timeIn; });
        slowest.resize(std::min(slowest.size(), kTopCount));
        return report + "Top 10 TimeIn Functions\n-----------------------\n\n" + Table(slowest) +
               "\n\n\nAll Functions\n-------------\n\n" + Table(byName);
    }

    FilePath report_;
    bool active_;
    bool enabled_ = false;
    size_t stackLimit_ = 0;
    size_t storeLimit_ = 0;

    std::vector<Entry> stack_;
    size_t unstacked_ = 0;  // Open sections that did not fit on the stack.
    std::map<std::string, Entry> store_;
    int64_t totalTime_ = 0;
    uint32_t lastCharge_ = 0;
    std::vector<std::string> messages_;
};

std::optional<Profiler> profiler;

}  // namespace

void PrfInit() {
    profiler.reset();
    const FilePath report(INIGETSTRING(EINIFILE::Main, kSection, "file"));
    if (!report.FILENULLGET()) profiler.emplace(report);
}

void PrfExit() {
    if (profiler) profiler->Finish();
    profiler.reset();
}

bool PrfIsActive() { return profiler && profiler->IsActive(); }

void PRFININTERNAL(std::string_view name) {
    if (profiler) profiler->Enter(name);
}

void PRFOUTINTERNAL() {
    if (profiler) profiler->Leave();
}
