// The top level of a circuit file: ports, field definitions and device types.
#include <unordered_set>
#include <vector>

#include "core/containers/ram_array.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/files/circuit_file.h"
#include "modules/drawing/files/write_parts.h"

namespace drawing {
namespace {

// Builds a whole circuit file as one File form: version, ports, field definitions, device types
// and finally the circuit itself. The types come before the circuit because its devices name them
// by id, and TypeCollector puts the types that others depend on first. WriteCircuitFile returns
// the bytes and CountCircuitFile just their number, both through WriteFile. A save that is not
// full omits the maker texts and the standard fields and asks WriteCircuit for less detail. The
// switch here turns port pins around, since what is an input inside the design is an output to its
// surroundings.
PinType SeenFromOutside(PinType inside) {
    switch (inside) {
        case PinType::Input:
        case PinType::ClockInput: return PinType::Output;
        // The mapping cannot be undone for these: ThreeState becomes Input, and Input would come
        // back as Output.
        case PinType::Output:
        case PinType::ThreeState:
        case PinType::OpenCollector: return PinType::Input;
        case PinType::Bidirectional:
        case PinType::Bus: return inside;
        case PinType::LatchedInput: return PinType::LatchedOutput;
        case PinType::LatchedOutput: return PinType::LatchedInput;
        case PinType::ClockedInput: return PinType::ClockedOutput;
        case PinType::ClockedOutput: return PinType::ClockedInput;
        default: return PinType::Undefined;
    }
}

void WriteMaker(FormWriter& out) {
    const auto form = out.Open(Form::Maker);
    for (const char* text : {"Quindarvel", "DUV", "TRWK"}) out.Text(Form::Text, text);
}

// The pin count stands ahead of the pins, so the ports are gathered first. Connectors without a
// name are left out, and with no ports left there is no PinList form at all. The count is right
// only while PinCount agrees with the pins of the type.
void WritePortList(FormWriter& out, const CircuitRec& design) {
    std::vector<const DeviceRec*> ports;
    int pinCount = 0;
    for (const DeviceRec& device : DevicesOf(design)) {
        if (!IsPortConnector(&device) || AttrGetName(device.attributes).empty()) continue;
        ports.push_back(&device);
        pinCount += device.PinCount();
    }
    if (ports.empty()) return;

    const auto list = out.Open(Form::PinList);
    out.Numbers({pinCount});
    for (const DeviceRec* port : ports) {
        for (const TypePinRec& pin : port->type->pins) {
            const auto form = out.Open(Form::TypePin);
            out.Word(Form::PinType, SeenFromOutside(pin.pinType));
            if (IsStubless(pin.direction)) out.Word(Form::Orientation, pin.direction);
            const bool isMember = pin.direction == Orientation::BusMember;
            // A bus connector named DATA with member pins D0 and D1 gives the names DATA, D0 and
            // D1: members keep their own names, other pins take the connector's.
            out.Text(Form::Name, isMember ? pin.name : AttrGetName(port->attributes));
        }
    }
}

void WriteFields(FormWriter& out, const CircuitRec& design, bool standardToo) {
    for (const FieldDef* field : AttrFieldDefs(design.fieldTable.get())) {
        // Fields numbered below kFirstUserField are the standard ones, written only by a full
        // save.
        if (!standardToo && field->number < kFirstUserField) continue;
        const auto form = out.Open(Form::Field);
        out.Long(Form::Flags, field->flags.Bits() & kStoredAttrFlags);
        out.Word(Form::MaxLength, field->maxLength);
        out.Word(Form::FieldNumber, field->number);
        out.Text(Form::Text, field->name);
    }
}

// Lists each type once, after those that its definition uses.
class TypeCollector {
public:
    void AddTypesOf(const CircuitRec* circuit) {
        if (!circuit) return;
        for (const DeviceRec& device : DevicesOf(*circuit)) {
            AddTypesOf(device.subCircuit);
            Add(*device.type);
        }
    }

    std::vector<DevTypeRec*> types;

private:
    void Add(DevTypeRec& type) {
        // Marking the type before the recursion ends cycles, such as a type that is its own
        // master. If type A uses NAND in its definition, A is marked, NAND is listed, and then A.
        if (!seen_.insert(&type).second) return;
        AddTypesOf(type.subCircuit);
        if (type.master) Add(*type.master);
        types.push_back(&type);
    }

    std::unordered_set<const DevTypeRec*> seen_;
};

void WriteTypePins(FormWriter& out, const DevTypeRec& type) {
    const auto list = out.Open(Form::PinList);
    // ReadPinList depends on this order: pins, inputs, outputs.
    out.Numbers({type.PinCount(), type.inputCount, type.outputCount});
    for (const TypePinRec& pin : type.pins) {
        const auto form = out.Open(Form::TypePin);
        out.Point(Form::Point, pin.endPoint);
        out.Word(Form::PinType, pin.pinType);
        out.Word(Form::Orientation, pin.direction);
        out.Word(Form::StubLength, pin.stubLength);
        out.Text(Form::Name, pin.name);
        WriteAttributes(out, pin.attributes);
        out.Text(Form::PinNumber, pin.numberText);
    }
}

void WriteType(FormWriter& out, const DevTypeRec& type) {
    const auto form = out.Open(Form::Type);
    out.Word(Form::Flags, type.flags.Bits());
    out.Long(Form::Stamp, type.stamp);
    out.Long(Form::DefaultParams, type.defaultParams);
    out.Text(Form::TypeName, type.name);
    WriteTypeId(out, Form::TypeId, type);
    // A type can be its own master; that reference is left out.
    if (type.master && type.master != &type) WriteTypeId(out, Form::TypeReference, *type.master);
    WritePicture(out, type.picture.get());
    out.Rect(Form::SymbolRect, type.symbolRect);
    WriteAttributes(out, type.attributes);
    if (type.dataBlock && type.function != Function::SubCircuit) {
        out.Block(Form::TypeData, type.dataBlock->Bytes());
    }
    WriteTypePins(out, type);
    if (type.subCircuit) {
        // A definition is shared by the devices of its type, so simulation state has no place in
        // it.
        WriteCircuit(out, *type.subCircuit, {.windowNumbers = false, .instanceData = false});
    }
}

void WriteTypes(FormWriter& out, const CircuitRec& design) {
    TypeCollector collector;
    collector.AddTypesOf(&design);
    int64_t done = 0;
    for (const DevTypeRec* type : collector.types) {
        WriteType(out, *type);
        // Three times the number of types as the total makes this step end at one third: 4 types
        // go from 1/12 to 4/12.
        Editor().SxmProgressPercent(++done, 3 * std::ssize(collector.types));
    }
}

}  // namespace

// Both parts are written as unsigned 16-bit values. ReadTypeId casts the function back to signed,
// so -1 is stored as 65535 and returns as -1.
void WriteTypeId(FormWriter& out, Form form, const DevTypeRec& type) {
    out.Numbers(form, {static_cast<uint16_t>(type.function), static_cast<uint16_t>(type.serial)});
}

namespace {

void WriteFile(FormWriter& out, CircuitRec& design, bool fullSave) {
    {
        const auto file = out.Open(Form::File);
        constexpr FileVersion kVersion;
        // Packs two parts of the version into one number: a major of 3 and a kind of 2 would give
        // 770.
        out.Numbers({kVersion.major << 8 | kVersion.kind, kVersion.sub});
        if (fullSave) WriteMaker(out);
        WritePortList(out, design);
        WriteFields(out, design, fullSave);
        WriteTypes(out, design);
        WriteCircuit(out, design, {.details = fullSave, .windowNumbers = fullSave});
    }
    Editor().SxmProgressPercent(100, 100);
}

}  // namespace

std::string WriteCircuitFile(CircuitRec& design, bool fullSave) {
    if (Settings().trapIO) DebugBreak("TrapIO: writing a circuit file");
    FormWriter out;
    WriteFile(out, design, fullSave);
    return out.Take();
}

// Runs the same pass as WriteCircuitFile, so the size holds only for the same fullSave and a
// design that has not changed in between. Counting also renumbers the objects and moves the
// progress display.
size_t CountCircuitFile(CircuitRec& design, bool fullSave) {
    FormWriter out(FormWriter::Mode::Count);
    WriteFile(out, design, fullSave);
    return out.Size();
}

}  // namespace drawing
