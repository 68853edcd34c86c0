// What a running report asks of the world around it: the user, and the files.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/paths/file_path.h"
#include "modules/clients/record.h"

namespace report {

enum class CheckAnswer { Cancel, SelectAndCancel, Continue };

class ReportHost {
public:
    virtual ~ReportHost() = default;

    // Texts go by their ids in the module's strings.
    virtual void Alert(int message, std::string_view suffix = {}) = 0;
    virtual void ShowStage(int message) = 0;
    virtual void ShowProgress(size_t done, size_t total) = 0;
    // The text, or the standard message if that is empty.
    virtual CheckAnswer AskAboutDesign(std::string_view text) = 0;
    virtual CheckAnswer AskAboutObjects(std::string_view text, int standardMessage) = 0;

    // False when the user cancels.
    virtual bool ChooseReportFile(FilePath& path) = 0;
    // Whether the user lets the report be written to the file; the message says why it asks.
    virtual bool AllowReportFile(int message, const FilePath& path) = 0;
    // Whether the file is a design or a library that is open in the program.
    virtual bool IsOpenDocument(const FilePath& path) = 0;
    virtual bool ChooseFormFile(FilePath& path) = 0;

    // All are null or empty on failure.
    virtual std::unique_ptr<platform::FileReplacement> CreateReportFile(const FilePath& path) = 0;
    virtual std::optional<std::string> ReadForm(const FilePath& path) = 0;
    virtual CircuitRec* OpenDesign(const FilePath& path) = 0;
    virtual void CloseDesign(CircuitRec& design) = 0;
};

}  // namespace report
