// Reads device types and installs them.
#include <algorithm>

#include "core/containers/ram_array.h"
#include "modules/clients/pld_interface.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/files/circuit_reader.h"
#include "modules/drawing/files/conversion.h"
#include "modules/drawing/files/file_reader.h"
#include "modules/drawing/types/type_list.h"

namespace drawing {
namespace {

// Turns the device type forms of a circuit file into DevTypeRec records and hands them to the open
// design. ReadType gathers one type with its pins, picture, data and inner circuit, in whatever
// order the forms come, and passes the result on if the reader has not failed. InstallType settles
// what depends on several forms at once, then offers the type to InstallUserType, which may answer
// with a different record. The outcome is kept in types_ under the id the file used, and pinned_
// collects the types that get their Pinned mark here.
constexpr int16_t kOlderStubLength = 140;

PinType ToPinType(int code) {
    return code >= 0 && code < kPinTypeCount ? static_cast<PinType>(code) : PinType::Undefined;
}

// The cast comes first because IsSide and IsStubless test the enum; a code that neither accepts
// falls back to East.
Orientation ToPinDirection(int16_t code) {
    const auto direction = static_cast<Orientation>(code);
    return IsSide(direction) || IsStubless(direction) ? direction : Orientation::East;
}

// Reads four bare numbers in a fixed order: h, v, pin type, direction. ReadTypePin's loop has
// already consumed the first, so LastNumber fetches it. Type and direction keep just their low
// byte, so 257 counts as 1.
void ReadBarePin(FormReader& in, TypePinRec& pin) {
    pin.endPoint.h = static_cast<int16_t>(in.LastNumber());
    pin.endPoint.v = static_cast<int16_t>(in.Number(ReadError::NoPinValue));
    pin.pinType = ToPinType(static_cast<uint8_t>(in.Number(ReadError::NoPinValue, 1)));
    pin.direction = ToPinDirection(static_cast<uint8_t>(in.Number(ReadError::NoPinValue, 2)));
    pin.stubLength = kOlderStubLength;
}

// A repeated point, name or type overwrites the earlier one. Bare numbers set the stub length too,
// so a StubLength form counts only if it comes after them.
void ReadTypePin(FileReader& file, TypePinRec& pin) {
    FormReader& in = file.in;
    for (Form form; in.Next(form);) {
        switch (form) {
            case Form::Number: ReadBarePin(in, pin); break;
            case Form::Orientation:
                pin.direction = ToPinDirection(in.Word(ReadError::NoOrientation));
                break;
            case Form::Point: pin.endPoint = in.Point(); break;
            case Form::Name: pin.name = in.Text(form, kMaxNameLength); break;
            case Form::PinNumber: pin.numberText = in.Text(form, kMaxPinNumberLength); break;
            case Form::Attribute: file.ReadAttribute(pin.attributes); break;
            case Form::PinType: pin.pinType = ToPinType(in.Word(ReadError::NoPinType)); break;
            case Form::StubLength: pin.stubLength = in.Word(ReadError::NoStubLength); break;
            default: in.Skip(form, ReadWarning::InTypePin);
        }
    }
}

// A missing block fails the reader. A block that cannot be made into a picture or converted to the
// internal format merely leaves the type without one.
std::unique_ptr<PicPicture> ReadPicture(FormReader& in) {
    const auto bytes = in.Block(ReadError::PictureWithoutBlock);
    if (!bytes) in.Fail(ReadError::PictureWithoutBlock);
    auto picture =
        bytes ? PicPicture::FromBytes(*bytes, EPICFORMAT::Macintosh, ThisModule()) : nullptr;
    if (picture && picture->PICTRANSMOGRIFY(EPICFORMAT::Internal) != PicResult::Ok) picture.reset();
    return picture;
}

LRCT ReadPictureFrame(FormReader& in) {
    constexpr size_t kHeaderSize = 10;
    const auto bytes = in.Block(ReadError::PictureWithoutBlock);
    if (!bytes || bytes->size() < kHeaderSize) return {};
    // Joins two bytes, high one first, into a signed value: 0x01 0x2C gives 300 and 0xFF 0xFE
    // gives -2, before scaling. The first two bytes of the block are not used.
    const auto edge = [&](size_t at) {
        return static_cast<int16_t>((*bytes)[at] << 8 | (*bytes)[at + 1]) * kLogicalPerPictureUnit;
    };
    return {edge(2), edge(4), edge(6), edge(8)};
}

void ConvertProgrammablePart(DevTypeRec& type) {
    const Function function = type.function;
    if (function != Function::Prom && function != Function::Pla && function != Function::Ram)
        return;
    // The old block leaves the type before the branches, so a path that assigns nothing, such as
    // the one with the PLA module missing, ends with no data. RAM needs no old block, as it is
    // rebuilt from the counts and flags.
    const Owned<RamArray> old = std::move(type.dataBlock);
    if (!PLAAVAILABLE()) {
        Dialogs().AlertWarning("PLA module is missing. Can not convert PROM/PLA/RAM format.");
    } else if (function == Function::Ram) {
        type.dataBlock = PlaConvertRAMType(type.inputCount, type.outputCount, type.flags.Bits());
    } else if (old && function == Function::Prom) {
        type.dataBlock = PlaConvertPROMType(*old, type.inputCount, type.outputCount);
    } else if (old) {
        type.dataBlock = PlaConvertPLAType(*old, type.inputCount, type.outputCount);
    }
}

Function FunctionOf(int code, bool olderEdition) {
    const Function function = olderEdition ? ConvertTypeCode(code) : static_cast<Function>(code);
    return function >= Function::Not && function <= Function::Led ? function : Function::Unknown;
}

}  // namespace

TypeId FileReader::ReadTypeId() {
    const auto function = static_cast<int16_t>(in.Number(ReadError::NoFunction));
    return {function, in.Word(ReadError::NoSerial)};
}

void FileReader::ReadPinList(DevTypeRec& type) {
    const int32_t count = in.Number(ReadError::BadPinCount);
    // Must precede the allocation: a negative count would turn into a huge size_t.
    if (count < 0 || count > kMaxPins) return in.Fail(ReadError::BadPinCount);
    type.pins = std::vector<TypePinRec>(static_cast<size_t>(count));
    type.inputCount = type.outputCount = 0;
    int pinsRead = 0;
    int countsRead = 0;
    for (Form form; in.Next(form);) {
        if (form == Form::TypePin) {
            // Pins are counted from 1, and Pin gives null past the announced count. Fewer pins
            // than announced are accepted; the rest keep their initial values.
            TypePinRec* pin = type.Pin(++pinsRead);
            if (!pin) return in.Fail(ReadError::TooManyPins);
            ReadTypePin(*this, *pin);
        } else if (form == Form::Number) {
            if (++countsRead > 2) return in.Fail(ReadError::TooManyPinCounts);
            (countsRead == 1 ? type.inputCount : type.outputCount) =
                static_cast<int16_t>(std::clamp(in.LastNumber(), 0, count));
        } else {
            in.Skip(form, ReadWarning::InPinList);
        }
    }
}

void FileReader::ReadType() {
    auto type = std::make_unique<DevTypeRec>();
    TypeId id = {static_cast<int16_t>(Function::Unknown), 0};
    FileType entry;
    CircuitRec* definition = nullptr;
    for (Form form; in.Next(form);) {
        switch (form) {
            case Form::OlderText:
                if (!in.IsOlderEdition()) in.Fail(ReadError::OlderTextInType);
                in.Skip(form);
                break;
            case Form::PinList: ReadPinList(*type); break;
            case Form::Circuit:
                // Only the first inner circuit is read, since a second would replace the sole
                // pointer to it.
                if (options.skipSubCircuits || definition) {
                    in.Skip(form);
                } else {
                    definition = NewInnerCircuit();
                    entry.expansion =
                        CircuitReader(*this, *definition, CircuitRole::Definition).Read();
                }
                break;
            case Form::Flags:
                type->flags = TypeFlags::FromBits(static_cast<uint16_t>(in.Word()));
                break;
            case Form::TypeId: id = ReadTypeId(); break;
            case Form::TypeReference: entry.master = ReadTypeId(); break;
            case Form::Picture: type->picture = ReadPicture(in); break;
            case Form::PictureFrame: type->symbolRect = ReadPictureFrame(in); break;
            case Form::TypeData: type->dataBlock = ReadDataBlock(); break;
            case Form::TypeName: type->name = in.Text(form, kMaxTypeNameLength); break;
            case Form::Stamp: type->stamp = in.Long(); break;
            case Form::DefaultParams: type->defaultParams = in.Long(); break;
            case Form::Attribute: ReadAttribute(type->attributes); break;
            case Form::SymbolRect: type->symbolRect = in.Rect(); break;
            default: in.Skip(form, ReadWarning::InType);
        }
    }
    // The definition is a plain pointer and has to be disposed of by hand, while the type goes
    // with its unique_ptr.
    if (in.Failed()) return DisposeCircuit(definition);
    InstallType(std::move(type), definition, id, entry);
}

void FileReader::InstallType(std::unique_ptr<DevTypeRec> type, CircuitRec* definition, TypeId id,
                             FileType entry) {
    // Has to come first, because the conversion and the test for a subcircuit below both go by the
    // function.
    type->function = FunctionOf(id.first, in.IsOlderEdition());
    if (type->symbolRect.IsEmpty() && type->picture) type->picture->PICRECTGET(type->symbolRect);
    if (in.IsOlderEdition()) ConvertProgrammablePart(*type);
    // Only a subcircuit type keeps its inner circuit. The exchange clears the pointer, so that the
    // disposed circuit is not passed to InstallUserType.
    if (type->function != Function::SubCircuit) DisposeCircuit(std::exchange(definition, nullptr));

    type->marks = {TypeMark::Scanned, TypeMark::Pinned};
    type->marks.Set(TypeMark::OlderEdition, in.IsOlderEdition());
    // Room first: a type that is pinned must be on the list that unpins it, even when memory runs
    // out here.
    pinned_.reserve(pinned_.size() + 1);
    entry.installed = InstallUserType(&design, *type, {.definition = definition});
    if (entry.installed == type.get()) {
        pinned_.push_back(type.release());
    } else {
        DisposeCircuit(definition);
        // A type that already carries the mark is not listed again, so two file types that end up
        // as one installed type add one entry.
        if (!entry.installed->marks.Has(TypeMark::Pinned)) pinned_.push_back(entry.installed);
        entry.installed->marks.Set(TypeMark::Pinned);
    }
    if (entry.master && entry.master->first < 0) entry.master.reset();
    // The key is the id as read, before FunctionOf converts it, so references in the file match it
    // unchanged.
    types_[id] = entry;
}

}  // namespace drawing
