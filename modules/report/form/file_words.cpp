// The words that name files.
#include <algorithm>

#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/form/words.h"
#include "modules/report/lists/object_values.h"
#include "modules/report/run/report_run.h"
#include "platform/code_page.h"

namespace report {
namespace {

constexpr size_t kLongestPath = 255;

// What a design says must not lead out of the folder that the form has chosen.
std::string AsPartOfName(std::string value) {
    // Separators go first, then pairs of dots: "..\lib" becomes ".._lib" and then "___lib". Each
    // replacement removes two dots, so the search from the start comes to an end.
    std::ranges::replace_if(value, [](char c) { return c == '/' || c == '\\'; }, '_');
    for (size_t at = value.find(".."); at != std::string::npos; at = value.find("..")) {
        value.replace(at, 2, "__");
    }
    // A single dot would name the folder itself.
    return value == "." ? "_" : value;
}

std::string OwningTypeName(CircuitRec* circuit) {
    DevTypeRec* type = circuit ? SxmInfo(circuit, info::kType) : nullptr;
    return type ? type->name : std::string();
}

// From after the opening parenthesis.
std::string ReadFileName(ReportRun& run, FormReader& form) {
    // Only values taken from the design pass through AsPartOfName; characters that the form itself
    // spells out are kept, so a form may name a subfolder. A missing closing parenthesis ends the
    // name with the statement.
    CircuitRec* circuit = run.Context().circuit;
    std::string name;
    while (!form.AtStatementEnd() && !form.Take(")")) {
        if (form.Take("$DESIGNNAME") || form.Take("$CIRCUITNAME")) {
            name += AsPartOfName(ShortCircuitName(run));
        } else if (form.Take("$TYPENAME")) {
            name += AsPartOfName(OwningTypeName(circuit));
        } else if (form.Take("&")) {
            name += AsPartOfName(AttributeOf(circuit, form.TakeAttributeName()));
        } else {
            name += form.TakeCharacter();
        }
    }
    // The unsigned type matters: as negative chars, letters above 127 would count as control
    // characters and be dropped.
    std::erase_if(name, [](unsigned char c) { return c < ' '; });
    // The cut comes before the conversion, so it cannot split a UTF-8 sequence.
    return platform::TextToUtf8(name.substr(0, kLongestPath));
}

std::string PathArgument(ReportRun& run, FormReader& form) {
    return platform::TextToUtf8(run.Argument(form, kLongestPath).value_or(""));
}

FilePath InWorkingFolder(const ReportRun& run, std::string_view name) {
    FilePath path;
    path.FILEDIRSET(run.paths.workingFolder);
    path.FILESTRINGSET(name);
    return path;
}

}  // namespace

// Cuts at the first dot: "cpu.v2.cir" gives "cpu". A name that starts with a dot stays whole, as
// nothing would be left of it.
std::string ShortCircuitName(ReportRun& run) {
    const std::string name = NameOf(run.Context().circuit);
    return name.starts_with('.') ? name : name.substr(0, name.find('.'));
}

// The words may come in any order, and a later name in parentheses replaces an earlier one.
FileStatement ReadFileStatement(ReportRun& run, FormReader& form) {
    FileStatement statement;
    while (!form.AtStatementEnd()) {
        if (form.Take("$PROMPT")) {
            statement.prompt = true;
        } else if (form.Take("$RAW")) {
            statement.raw = true;
        } else if (form.Take("$CREATOR")) {
            // The argument is read only to get past it.
            run.Argument(form, kLongestPath);
        } else if (form.Take("(")) {
            statement.name = ReadFileName(run, form);
        } else {
            run.WriteStray(form);
        }
    }
    return statement;
}

void CreateReport(ReportRun& run, FormReader& form) {
    const FileStatement statement = ReadFileStatement(run, form);
    const FilePath path = InWorkingFolder(run, statement.name);
    // Without a usable file name the user is asked even if the form has no $PROMPT.
    run.writer.OpenFile(path, statement.prompt || path.FILENULLGET());
}

// Affects the reports and circuits that later statements name.
void SetFolder(ReportRun& run, FormReader& form) {
    run.paths.workingFolder.DIRSTRINGSET(PathArgument(run, form));
}

void OpenCircuit(ReportRun& run, FormReader& form) {
    run.OpenDesign(InWorkingFolder(run, PathArgument(run, form)));
}

}  // namespace report
