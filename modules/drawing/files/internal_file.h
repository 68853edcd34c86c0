// The storage behind an internal file: memory for a small one, a file in the program's private
// temporary folder for a large one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

struct InternalFileSpec {
public:
    static constexpr int32_t kMemoryLimit = 64000;

    // Filled with zeros. Null, with an error code, for a negative size or when the disk refuses.
    static std::unique_ptr<InternalFileSpec> Create(int32_t size);
    static std::unique_ptr<InternalFileSpec> Holding(std::string_view bytes);
    ~InternalFileSpec();

    int32_t Size() const { return size_; }
    // Empty for a file in memory.
    const std::string& Path() const { return path_; }

    // A file on disk is opened on demand. Closing is false when a read or a write has failed.
    bool Open();
    bool Close();
    // False when the bytes do not lie within the file.
    bool Read(int32_t offset, std::span<uint8_t> bytes);
    bool Write(int32_t offset, std::span<const uint8_t> bytes);
    std::optional<std::string> Contents();
    bool SetContents(std::string_view bytes);

private:
    explicit InternalFileSpec(int32_t size) : size_(size) {}
    bool CreateOnDisk();
    bool Holds(int32_t offset, size_t count) const;

    const int32_t size_;
    std::vector<uint8_t> block_;
    std::string path_;
    platform::File stream_;
};
