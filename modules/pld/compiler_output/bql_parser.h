// Reads the link file (*.bql) that a programmable-logic compiler writes for a fitted device.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/parser/par_source.h"
#include "modules/pld/compiler_output/pld_description.h"

namespace pld {

// Nothing when the file cannot be opened or Read fails. Shows no message.
std::optional<tPLD> ReadBqlFile(FilePath path);

class BQLParser : public ParSource {
public:
    using ParSource::ParSource;

    // From a source that is open in line mode. Nothing when it is no PLD file, or a name is too
    // long. Forms that are missing or out of order leave the description incomplete.
    std::optional<tPLD> Read();

private:
    // Goes on to the next form at that depth, and answers its keyword. Nothing once the enclosing
    // form has closed.
    std::optional<std::string> NextForm(int depth);
    bool FindForm(std::string_view keyword, int depth);

    int ReadNumber() { return PARSHORT().value_or(kAbsent); }
    void SkipNumbers(int count);
    // One character too many is cut off; more fail the read.
    std::string ReadName(size_t maxLength);

    void ReadHeading(tPLD& pld);
    void ReadPorts(tPLD& pld);
    void ReadStructure(tPLD& pld);
    PlaOrNode ReadOrNode();
    PlaInNode ReadInNode(int version, int extraValues);
    PlaOutNode ReadOutNode(int version);

    int depth_ = 0;
    bool failed_ = false;
};

}  // namespace pld
