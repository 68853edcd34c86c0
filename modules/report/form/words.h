// The words of a form's top level, apart from those that open and close blocks.
#pragma once

#include <span>
#include <string>

#include "modules/report/form/form_reader.h"

namespace report {

class ReportRun;

struct Word {
    enum class Kind {
        Setting,  // its statement writes no newline
        Field,
        Listing,  // writes its own newlines
    };

    std::string_view word;
    Kind kind;
    // Reads whatever belongs to the word.
    void (*act)(ReportRun& run, FormReader& form);
};

std::span<const Word> TopLevelWords();

// The rest of a $CREATEREPORT or $INCLUDE statement.
struct FileStatement {
    std::string name;  // the file system's bytes
    bool prompt = false;
    bool raw = false;
};
FileStatement ReadFileStatement(ReportRun& run, FormReader& form);

// The circuit's name up to its first ".".
std::string ShortCircuitName(ReportRun& run);

void CreateReport(ReportRun& run, FormReader& form);
void SetFolder(ReportRun& run, FormReader& form);
void OpenCircuit(ReportRun& run, FormReader& form);
void Check(ReportRun& run, FormReader& form);

}  // namespace report
