// An empty folder for one test, removed with its contents afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

    // These go round the platform layer, byte for byte. Write makes missing sub-folders and answers
    // the file's path; a missing file reads as empty.
    std::string Write(std::string_view name, std::string_view contents) const;
    std::string Read(std::string_view name) const;
    // Everything directly in the folder, hidden or not, sorted.
    std::vector<std::string> Names() const;

private:
    std::string path_;
};

// A scratch folder that stands in for the program's own, with the settings service started in it.
class SettingsFolder : public ScratchFolder {
public:
    explicit SettingsFolder(std::string_view mainSettings = {});
    ~SettingsFolder();
};
