/*
 * Builds the bytes of one Type field from a DevTypeRec, in the form ReadTypeRecord takes apart.
 * Each encoder returns a finished string that its caller appends or nests, so inner fields are
 * complete before the outer one is wrapped around them. Some values are left out when they equal a
 * default, such as the standard pin length, so a default must not change on one side alone.
 */
#include <vector>

#include "modules/libraries/format/fields.h"
#include "modules/libraries/format/type_record.h"

namespace libraries {
namespace {

std::string BareNumbers(std::initializer_list<int32_t> numbers) {
    std::string text;
    for (const int32_t number : numbers) {
        if (!text.empty()) text += ' ';
        text += SignedHex(number);
    }
    return text;
}

// The last entry of the list comes first: the reader puts each attribute at the head of its list,
// so that a part reads back in the order it had.
std::string EncodeAttributes(const AttrList& attributes) {
    // Holds pointers into the caller's list, which stays unchanged while they are in use.
    // Collecting first lets the loop below run backwards over just the entries worth writing.
    std::vector<const AttrEntry*> written;
    for (const AttrEntry& entry : attributes) {
        if (entry.IsLive() && !entry.name.empty()) written.push_back(&entry);
    }
    std::string bytes;
    // A list A, B, C is written as C, B, A; the reader pushes each to the front and ends with A,
    // B, C.
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        const AttrEntry& entry = **it;
        std::string fields =
            Nested(Tag::AttributeName, StringField(Tag::String, entry.name, kMaxNameLength));
        // These two marks are left out because the reader sets ByName itself and starts each entry
        // as Changed.
        const AttrFlags flags = entry.flags.Without({AttrFlag::ByName, AttrFlag::Changed});
        if (flags.Any()) fields += LongField(Tag::Flags, flags.Bits());
        bytes +=
            Nested(Tag::Attribute, fields + StringField(Tag::String, entry.value, kMaxValueLength));
    }
    return bytes;
}

std::string EncodePin(const TypePinRec& pin) {
    std::string fields =
        BareNumbers({pin.endPoint.h, pin.endPoint.v, static_cast<uint16_t>(pin.pinType),
                     static_cast<uint16_t>(pin.direction)});
    fields += StringField(Tag::PinName, pin.name, kMaxNameLength);
    fields += StringField(Tag::PinNumber, pin.numberText, kMaxPinNumberLength);
    if (pin.flags.Any()) fields += ShortField(Tag::Flags, static_cast<int16_t>(pin.flags.Bits()));
    fields += EncodeAttributes(pin.attributes);
    if (pin.stubLength != kDefaultPinLength) fields += ShortField(Tag::PinLength, pin.stubLength);
    return Nested(Tag::Pin, fields);
}

std::string EncodePicture(PicPicture& picture) {
    // Converts the picture in place, so the caller's picture stays in Macintosh form. This must
    // come before the size and bytes are taken.
    if (picture.PICTRANSMOGRIFY(EPICFORMAT::Macintosh) != PicResult::Ok) {
        throw LibFailure{LibError::BadArgument, Location::WritePicture};
    }
    // PICSIZE, not the length of the buffer, says how many bytes belong to the picture.
    const auto bytes = picture.PICBUFFERGET().first(picture.PICSIZE());
    std::string block = UnsignedHex(bytes.size()) + ' ';
    block.append(bytes.begin(), bytes.end());
    return Nested(Tag::Picture, Nested(Tag::Block, block));
}

}  // namespace

// The type must have a picture, since it is dereferenced without a test and ReadTypeRecord refuses
// a record without one.
std::string EncodeTypeRecord(DevTypeRec& type) {
    std::string fields = NameField(type.name);
    if (type.flags.Any()) fields += ShortField(Tag::Flags, static_cast<int16_t>(type.flags.Bits()));
    fields += LongField(Tag::Stamp, type.stamp);
    if (type.defaultParams != 1) fields += LongField(Tag::Parameters, type.defaultParams);
    if (type.function != Function::SubCircuit) {
        fields += ShortField(Tag::Function, static_cast<int16_t>(type.function));
    }
    if (type.marks.Any()) fields += LongField(Tag::Marks, type.marks.Bits());
    fields += EncodePicture(*type.picture);
    const LRCT& frame = type.symbolRect;
    fields += Nested(Tag::Frame, BareNumbers({frame.top, frame.left, frame.bottom, frame.right}));
    fields += EncodeAttributes(type.attributes);

    // The total comes first because ReadPinList uses it to know how many Pin fields follow.
    std::string pins = BareNumbers({type.PinCount(), type.inputCount, type.outputCount});
    for (const TypePinRec& pin : type.pins) pins += EncodePin(pin);
    return Nested(Tag::Type, fields + Nested(Tag::PinList, pins));
}

}  // namespace libraries
