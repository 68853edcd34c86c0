// Finds objects by number or by name. The two kinds of key are independent, names are
// case-sensitive, and the objects are never owned.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

template <typename T>
class Dictionary {
public:
    // A key that is inserted again names the newer value.
    void INSERT(int32_t key, T* value) { byNumber_[key] = value; }
    void INSERT(std::string_view key, T* value) { byName_[std::string(key)] = value; }

    // Null when the key is absent.
    T* FIND(int32_t key) const { return Find(byNumber_, key); }
    T* FIND(std::string_view key) const { return Find(byName_, key); }
    T* Detach(int32_t key) { return Take(byNumber_, key); }
    T* Detach(std::string_view key) { return Take(byName_, key); }

    const std::map<int32_t, T*>& ByNumber() const { return byNumber_; }

private:
    static T* Find(const auto& table, auto key) {
        const auto entry = table.find(key);
        return entry == table.end() ? nullptr : entry->second;
    }
    static T* Take(auto& table, auto key) {
        const auto entry = table.find(key);
        return entry == table.end() ? nullptr : table.extract(entry).mapped();
    }

    std::map<int32_t, T*> byNumber_;
    std::map<std::string, T*, std::less<>> byName_;
};
