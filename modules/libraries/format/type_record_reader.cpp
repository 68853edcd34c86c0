/*
 * Takes a part's tagged fields from a LibStream and builds a DevTypeRec. ReadTypeRecord loops over
 * the tags and passes nested fields to helpers, each of which must use up its own field, close
 * included, before the loop asks for the next tag. An unknown tag ends in stream.Fail, and the
 * code counts on Fail not returning. The tags, their nesting and the order of bare numbers must
 * match what the writer in type_record_writer.cpp produces.
 */
#include <algorithm>

#include "modules/clients/drawing_interface.h"
#include "modules/libraries/format/type_record.h"

namespace libraries {
namespace {

// An attribute read goes to the head of its list, as it always has, so that libraries written
// before read as they did; the writer puts the last entry of a list first to match. A by-name entry
// is numbered one below the lowest number in the list.
void SetAttribute(AttrList& list, AttrEntry entry) {
    entry.flags.Set(AttrFlag::ByName);
    // A repeated name replaces the earlier entry, and the new one moves to the head. Dropping the
    // old entry first also keeps its number out of the search below.
    list.remove_if([&](const AttrEntry& old) { return old.name == entry.name; });
    // Starting from 0 keeps the new number negative: an empty list gives -1, the next entry gets
    // -2, and a list numbered 5 and -2 gives -3.
    FieldNumber lowest = 0;
    for (const AttrEntry& old : list) lowest = std::min(lowest, old.number);
    entry.number = lowest - 1;
    list.push_front(std::move(entry));
}

void ReadAttribute(LibStream& stream, AttrList& list) {
    stream.At(Location::ReadAttribute);
    AttrEntry entry;
    entry.flags = AttrFlag::Changed;
    while (const auto tag = stream.NextField()) {
        switch (*tag) {
            case Tag::AttributeName:
                // The name is a String nested inside AttributeName, so there are two closes:
                // StringField takes the inner one and ExpectClose the outer. A String directly in
                // the attribute is its value.
                stream.ExpectOpen(Tag::String);
                entry.name = stream.StringField(kMaxNameLength);
                stream.ExpectClose();
                break;
            case Tag::Flags:
                // Bits of zero leave the entry marked Changed, as does a missing Flags field;
                // other bits replace that mark. SetAttribute adds ByName in either case.
                if (const int32_t bits = stream.NumberField())
                    entry.flags = AttrFlags::FromBits(bits);
                break;
            case Tag::String: entry.value = stream.StringField(kMaxValueLength); break;
            default: stream.Fail(LibError::Parsing);
        }
    }
    // An attribute without a name is read to its end, to keep the stream in step, and then
    // dropped.
    if (!entry.name.empty()) SetAttribute(list, std::move(entry));
}

TypePinRec ReadPin(LibStream& stream) {
    stream.At(Location::ReadPin);
    TypePinRec pin;
    // The writer leaves out a stub of this length, so the default must be in place before the
    // fields are read.
    pin.stubLength = kDefaultPinLength;
    // Four bare numbers come first, in the order EncodePin writes them; the tagged fields after
    // them may come in any order.
    pin.endPoint.h = stream.Number();
    pin.endPoint.v = stream.Number();
    pin.pinType = PinType{static_cast<uint8_t>(stream.Number())};
    pin.direction = Orientation{static_cast<uint8_t>(stream.Number())};
    while (const auto tag = stream.NextField()) {
        switch (*tag) {
            case Tag::PinName: pin.name = stream.StringField(kMaxNameLength); break;
            case Tag::PinNumber: pin.numberText = stream.StringField(kMaxPinNumberLength); break;
            case Tag::Flags: pin.flags = TypePinFlags::FromBits(stream.NumberField()); break;
            case Tag::Attribute: ReadAttribute(stream, pin.attributes); break;
            case Tag::PinLength: pin.stubLength = static_cast<int16_t>(stream.NumberField()); break;
            default: stream.Fail(LibError::Parsing);
        }
    }
    return pin;
}

void ReadPinList(LibStream& stream, DevTypeRec& type) {
    stream.At(Location::ReadPinList);
    const auto readCount = [&] {
        const int32_t count = stream.Number();
        // The check is made on the full 32-bit number, since the cast below would turn 65537 into
        // 1.
        if (count < 0 || count > kMaxPins) stream.Fail(LibError::Parsing);
        return static_cast<int16_t>(count);
    };
    const int pinCount = readCount();
    type.inputCount = readCount();
    type.outputCount = readCount();
    type.pins.clear();
    // The count ends this loop, not a tag. A missing pin is met by ExpectOpen, a surplus one by
    // the ExpectClose after the loop.
    while (type.PinCount() < pinCount) {
        stream.ExpectOpen(Tag::Pin);
        type.pins.push_back(ReadPin(stream));
    }
    stream.ExpectClose();
}

// The rest of a field that holds one block.
std::string ReadEnclosedBlock(LibStream& stream) {
    stream.ExpectOpen(Tag::Block);
    std::string bytes = stream.BlockField();
    stream.ExpectClose();
    return bytes;
}

std::unique_ptr<PicPicture> ReadPicture(LibStream& stream) {
    stream.At(Location::ReadPicture);
    const std::string bytes = ReadEnclosedBlock(stream);
    auto picture = PicPicture::FromBytes(
        {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, EPICFORMAT::Macintosh);
    if (!picture) stream.Fail(LibError::NoMemory);
    return picture;
}

LRCT ReadFrame(LibStream& stream) {
    stream.At(Location::ReadFrame);
    // Braces make the four calls run from left to right, which is the order in the stream. As
    // arguments in parentheses they could run in any order.
    const LRCT frame{stream.Number(), stream.Number(), stream.Number(), stream.Number()};
    stream.ExpectClose();
    return frame;
}

// The head of a picture: a size word, then the frame in picture units.
LRCT ReadOldFrame(LibStream& stream) {
    constexpr size_t kHeadSize = 10;
    stream.At(Location::ReadFrame);
    const std::string head = ReadEnclosedBlock(stream);
    if (head.size() < kHeadSize) stream.Fail(LibError::Parsing);
    // Joins two bytes, high byte first: 01 2C gives 300. FF FE gives 65534, and with a whole
    // factor k the cut to 16 bits turns the product into -2k, so negative edges keep their sign.
    const auto edge = [&](size_t at) {
        const int word = static_cast<uint8_t>(head[at]) << 8 | static_cast<uint8_t>(head[at + 1]);
        return static_cast<int16_t>(word * kLogicalPerPictureUnit);
    };
    return {edge(2), edge(4), edge(6), edge(8)};
}

Function ReadOldTypeCode(LibStream& stream) {
    stream.At(Location::ReadOldTypeCode);
    if (stream.Form() != LibraryForm::Older) stream.Fail(LibError::Parsing);
    const auto code = static_cast<int16_t>(stream.Number());
    // The second number is not used, but reading it takes the stream past the end of the field.
    stream.NumberField();
    // Without SXM there is nothing to convert the code, so it is taken as the function unchanged.
    return SXMAVAILABLE() ? SxmQXConvType(code) : Function{code};
}

}  // namespace

std::unique_ptr<DevTypeRec> ReadTypeRecord(LibStream& stream) {
    auto type = std::make_unique<DevTypeRec>();
    // The writer omits this function, so a record without a Function field must end up with it.
    type->function = Function::SubCircuit;
    bool named = false;
    while (true) {
        // Set again on each round, because the helpers leave their own location behind and a
        // failure in NextField would be reported under it.
        stream.At(Location::ReadTypeRecord);
        const auto tag = stream.NextField();
        if (!tag) break;
        stream.At(*tag == Tag::Name ? Location::ReadName : Location::ReadNumberField);
        switch (*tag) {
            case Tag::Name:
                type->name = stream.NameField();
                named = true;
                break;
            case Tag::Flags: type->flags = TypeFlags::FromBits(stream.NumberField()); break;
            case Tag::Stamp: type->stamp = stream.NumberField(); break;
            case Tag::Parameters: type->defaultParams = stream.NumberField(); break;
            case Tag::Function: type->function = static_cast<Function>(stream.NumberField()); break;
            case Tag::Marks: type->marks = TypeMarks::FromBits(stream.NumberField()); break;
            case Tag::Picture: type->picture = ReadPicture(stream); break;
            case Tag::Frame: type->symbolRect = ReadFrame(stream); break;
            case Tag::OldFrame: type->symbolRect = ReadOldFrame(stream); break;
            case Tag::OldTypeCode: type->function = ReadOldTypeCode(stream); break;
            case Tag::Attribute: ReadAttribute(stream, type->attributes); break;
            case Tag::PinList: ReadPinList(stream, *type); break;
            default: stream.Fail(LibError::Parsing);
        }
    }
    // The name and picture fields may stand anywhere, so their presence can be checked only after
    // the last field.
    if (!named || !type->picture) stream.Fail(LibError::Parsing);

    // This waits for the end of the loop because Function or OldTypeCode may still change the
    // function. SetAttribute replaces a Restrict entry that came from the file.
    if (stream.Form() == LibraryForm::Older && type->function == Function::SubCircuit) {
        AttrEntry restriction;
        restriction.name = "Restrict";
        restriction.value = "1";
        SetAttribute(type->attributes, std::move(restriction));
    }
    return type;
}

}  // namespace libraries
