// One read of a circuit file: its top level, and what all its circuits share.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modules/clients/records.h"
#include "modules/clients/text_kind.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/files/form_reader.h"
#include "modules/drawing/text/text_list.h"

namespace drawing {

// The function code and the serial that a type has in the file.
using TypeId = std::pair<int16_t, int16_t>;

// How large a circuit is with everything inside it. A small file can describe a huge hierarchy.
struct Expansion {
    int depth = 0;
    int64_t records = 0;
};

struct FileType {
    DevTypeRec* installed = nullptr;
    std::optional<TypeId> master;
    Expansion expansion;
};

class FileReader {
public:
    FileReader(CircuitRec& target, std::string_view bytes, OpenOptions openOptions)
        : in(bytes), design(target), options(openOptions) {}
    // Lets the types that were read be purged.
    ~FileReader();

    // Tells the user how it went.
    bool Read();

    // These read the rest of their form.
    void ReadAttribute(AttrList& list);
    void ReadType();
    TypeId ReadTypeId();
    std::unique_ptr<RamArray> ReadDataBlock();

    // An empty circuit of the design.
    CircuitRec* NewInnerCircuit();
    const FileType* FindType(TypeId id) const;

    FormReader in;
    CircuitRec& design;
    const OpenOptions options;
    bool typesMissing = false;
    int circuitDepth = 0;
    int64_t instanceRecords = 0;
    // Of the devices whose own circuits are being read.
    std::vector<const DevTypeRec*> enclosingTypes;

private:
    void ReadForms();
    void ReadPortList();
    void ReadPinList(DevTypeRec& type);
    void ReadField();
    void InstallType(std::unique_ptr<DevTypeRec> type, CircuitRec* definition, TypeId id,
                     FileType entry);
    void LinkMasters();
    void Report();

    std::map<TypeId, FileType> types_;
    std::vector<DevTypeRec*> pinned_;
    // From the file's numbers to the design's, where they differ.
    std::unordered_map<FieldNumber, FieldNumber> fieldNumbers_;
    // Standard fields that the design keeps as user fields, and user fields that became standard.
    TextList obsoleteFields_{256};
    TextList mergedFields_{256};
};

// Values that index tables: what is out of range becomes the form's default.
Orientation ReadOrientation(FormReader& in);
EvlValue ToLogicValue(int32_t number);
// False when the form is none of those that describe a font.
bool ReadFontItem(FormReader& in, Form form, WinFont& font, TextKind kind);

}  // namespace drawing
