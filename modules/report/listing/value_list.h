// The values that one field of a listing line collects from the members of a group.
#pragma once

#include <string>
#include <vector>

namespace report {

enum class Repeats { Keep, Drop };

class ValueList {
public:
    // An empty value is left out.
    void Add(std::string value, std::string key = {});

    // In natural order of their keys, then of themselves.
    std::vector<std::string> Sorted(Repeats repeats) &&;

private:
    struct Entry {
        std::string key;
        std::string value;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries_;
};

}  // namespace report
