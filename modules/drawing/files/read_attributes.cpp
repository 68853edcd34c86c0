// Reads field definitions and attribute entries.
#include <algorithm>

#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/files/file_reader.h"

namespace drawing {
namespace {

// Some files pad the Package field with zeros to this length.
constexpr size_t kPaddedPackageLength = 32;

// Bits outside kStoredAttrFlags are masked off, so a number in the file cannot switch on any other
// flag of an entry or a field.
AttrFlags ReadAttrFlags(FormReader& in) {
    return AttrFlags::FromBits(in.FlagBits() & kStoredAttrFlags);
}

// Forms may come in any order, and those left out keep the defaults set here. ReadField refuses
// the empty name that results when there is no text; ReadAttribute uses the name alone and ignores
// the rest.
FieldDef ReadFieldDef(FormReader& in) {
    FieldDef def;
    def.number = kFieldName;
    def.maxLength = kMaxValueLength;
    for (Form form; in.Next(form);) {
        switch (form) {
            case Form::Flags: def.flags = ReadAttrFlags(in); break;
            case Form::Text: def.name = in.Text(form, kMaxNameLength); break;
            case Form::FieldNumber: def.number = in.Word(); break;
            case Form::MaxLength:
                // A negative length becomes 0, and one above kMaxValueLength becomes that limit.
                def.maxLength = std::clamp<int>(in.Word(), 0, kMaxValueLength);
                break;
            default: in.Skip(form, ReadWarning::InField);
        }
    }
    return def;
}

// Holds a frame as the file gives it until the whole list is read, because the meaning of the
// point depends on the version and on a size that may come later.
struct StoredFrame {
    LPNT point;
    int alignment = 0;  // Row by row, from the top left.
    Orientation rotation = Orientation::East;
};

StoredFrame ReadFrame(FormReader& in) {
    StoredFrame frame;
    for (Form form; in.Next(form);) {
        switch (form) {
            case Form::Orientation: frame.rotation = ReadOrientation(in); break;
            case Form::Point: frame.point = in.Point(); break;
            case Form::Alignment: frame.alignment = in.Word(ReadError::NoAlignment); break;
            default: in.Skip(form, ReadWarning::InFrames);
        }
    }
    return frame;
}

// Files of kind 2 give a frame's corner and size, in place of its anchor.
void PlaceAtRect(TextFrame& frame, const StoredFrame& stored, LPNT size) {
    constexpr int kSide = 3;
    // Keeps row and column within 0 to 2, the bounds of the arrays below. A frame with any other
    // alignment keeps its default anchor.
    if (stored.alignment < 0 || stored.alignment >= kSide * kSide) return;
    // Alignment 5 gives row 1 and column 2, the middle of the right edge.
    int row = stored.alignment / kSide;
    int column = stored.alignment % kSide;
    const LPNT at = stored.point;
    LRCT rect = {at.v, at.h, at.v + size.v, at.h + size.h};
    // A quarter turn exchanges height and width and swaps top with bottom. With the point at v
    // 100, h 50 and a size of v 20, h 80, top is 180, bottom 100, left 50 and right 70. Alignment
    // 2 then becomes row 2, column 0, which puts the anchor at v 100, h 50.
    if (IsQuarterTurned(stored.rotation)) {
        rect = {at.v + size.h, at.h, at.v, at.h + size.v};
        std::swap(row, column);
    }
    // Each edge is halved before the sum, so that adding two large coordinates cannot overflow.
    const int32_t rows[] = {rect.top, rect.top / 2 + rect.bottom / 2, rect.bottom};
    const int32_t columns[] = {rect.left, rect.left / 2 + rect.right / 2, rect.right};
    frame.anchor = {rows[row], columns[column]};
    // Uses the stored alignment, not the swapped row and column, which only pick a point on the
    // turned rectangle.
    frame.alignment = FrameOrientToInternal(stored.alignment);
}

// Collects the frames first and converts them afterwards, so the count and the size may stand
// anywhere in the form.
std::vector<TextFrame> ReadFrames(FormReader& in) {
    std::vector<StoredFrame> stored;
    int32_t count = 0;
    LPNT size;
    for (Form form; in.Next(form);) {
        switch (form) {
            case Form::Number: count = in.LastNumber(); break;
            case Form::Size: size = in.Point(); break;
            case Form::Rect:
            case Form::OlderRect: stored.push_back(ReadFrame(in)); break;
            default: in.Skip(form, ReadWarning::InFrames);
        }
    }
    // Fewer frames than the count are accepted, more are not: two frames with a count of 1 fail.
    // Without a count it stays 0, and any frame fails. The conversion still runs, but
    // ReadAttribute checks for failure before it stores the result.
    if (count > kMaxTextFrames || std::ssize(stored) > count) in.Fail(ReadError::BadFrameCount);

    std::vector<TextFrame> frames;
    for (const StoredFrame& from : stored) {
        TextFrame& frame = frames.emplace_back();
        // Other rotations leave the default in the frame, while PlaceAtRect still works from the
        // stored one.
        if (IsSide(from.rotation)) frame.rotation = from.rotation;
        // Here the point is already the anchor. Files that are neither current nor of kind 2 keep
        // the default anchor and alignment.
        if (in.Version().HasCurrentDetails()) {
            frame.anchor = from.point;
            frame.alignment = FrameOrientToInternal(from.alignment);
        } else if (in.Version().kind == 2) {
            PlaceAtRect(frame, from, size);
        }
    }
    return frames;
}

// After the entries that are there, so that a list reads back in the order it was written.
void KeepOrder(AttrList& list) {
    // Moves the front entry to the end: D A B C becomes A B C D. The list must not be empty, since
    // the walk looks one past its first entry.
    auto last = list.begin();
    while (std::next(last) != list.end()) ++last;
    if (last != list.begin()) list.splice_after(last, list, list.before_begin());
}

}  // namespace

// Enters the definition in the design's table and remembers where its number changed.
// ReadAttribute relies on that map, so a field has to be read before the attributes that refer to
// it.
void FileReader::ReadField() {
    const FieldDef def = ReadFieldDef(in);
    if (in.Failed() || def.number < 1 || def.name.empty()) return;
    const FieldNumber number = AttrAddFieldDef(design.fieldTable, def.name,
                                               {.flags = def.flags,
                                                .maxLength = def.maxLength,
                                                .wanted = def.number,
                                                .replaceFlags = true,
                                                .relink = false});
    if (number == def.number) return;
    // The table may settle on another number than the one wanted; entries that use the file's
    // number are sent to this one.
    fieldNumbers_[def.number] = number;
    if (number < def.number) mergedFields_.Add(def.name);
    // The file's number lay below the user range but the field landed inside it, so it is defined
    // again without the Fixed flag.
    if (number >= kFirstUserField && def.number < kFirstUserField) {
        obsoleteFields_.Add(def.name);
        AttrRedefineField(*design.fieldTable, number, def.name, def.maxLength,
                          def.flags.Without(AttrFlag::Fixed));
    }
}

// Gathers the whole entry before touching the list, so a failed read adds nothing. An entry with a
// field form is stored by name, any other by number.
void FileReader::ReadAttribute(AttrList& list) {
    AttrEntry entry;
    entry.number = kFieldName;
    for (Form form; in.Next(form);) {
        switch (form) {
            case Form::Flags: entry.flags = ReadAttrFlags(in); break;
            case Form::Text: entry.value = in.Text(form, kMaxValueLength); break;
            // The value is dropped; reading it only moves past the form.
            case Form::Size: in.Point(); break;
            case Form::Frames: entry.frames = ReadFrames(in); break;
            case Form::FieldNumber: entry.number = in.Word(); break;
            case Form::Field: entry.name = ReadFieldDef(in).name; break;
            default: in.Skip(form, ReadWarning::InAttribute);
        }
    }
    // The path by name hands on name, value and flags but no frames, so a shown entry cannot be
    // stored that way.
    if (!entry.name.empty() && entry.IsShown()) in.Fail(ReadError::FramesOfNamedEntry);
    if (in.Failed()) return;
    if (!entry.name.empty()) {
        AttrListSetByName(list, entry.name, entry.value, entry.flags);
        return KeepOrder(list);
    }

    if (Settings().fixPackageAttr && entry.number == kFieldPackage &&
        entry.value.size() == kPaddedPackageLength) {
        // A value of "DIP14" followed by 27 zeros is cut to "DIP14". If there is no zero, find
        // gives npos and the whole value stays.
        entry.value = entry.value.substr(0, entry.value.find('\0'));
    }
    if (const auto found = fieldNumbers_.find(entry.number); found != fieldNumbers_.end()) {
        entry.number = found->second;
    }
    // Tested after the translation, so it is the number in this design's table that counts.
    if (entry.number < 1) return;
    AttrListSetByNum(list, entry.number, entry.value, entry.flags.Without(AttrFlag::ByName))
        .frames = std::move(entry.frames);
    KeepOrder(list);
}

}  // namespace drawing
