/*
 * Writes, reads and skips a part's circuit record: a name field, then a data field with a size in
 * hex, a quote and that many raw bytes. Reading and skipping share ReadHead and SkipDataAndTail,
 * so both leave the stream just after the record. Failures of the stream, the copying or memory
 * leave as a LibFailure.
 */
#include "modules/libraries/format/circuit_record.h"

#include <array>

#include "core/containers/ram_array.h"
#include "modules/clients/internal_file_interface.h"
#include "modules/libraries/format/fields.h"

namespace libraries {
namespace {

struct CircuitHead {
    std::string name;
    int32_t size;
};

CircuitHead ReadHead(LibStream& stream) {
    stream.At(Location::ReadCircuitRecord);
    stream.ExpectOpen(Tag::Name);
    std::string name = stream.NameField();
    stream.ExpectOpen(Tag::CircuitData);
    const int32_t size = stream.Size();
    stream.ExpectQuote();
    return {std::move(name), size};
}

// The end is reckoned from the start of the data, so it does not matter how far a copy has moved
// the stream: data at 100 with size 32 ends at 132. The two closings belong to the data field and
// the record.
void SkipDataAndTail(LibStream& stream, int32_t start, int32_t size) {
    stream.Seek(start + size);
    stream.ExpectClose();
    stream.ExpectClose();
}

// The designs of older libraries call their format 2..., which the design reader knows as 1....
void PatchOlderFormatNumber(InternalFileSpec& design) {
    constexpr size_t kFirstDigit = 2;
    std::array<uint8_t, 4> head{};
    // A head that cannot be read, or that has another digit there, leaves the design as it was
    // copied.
    if (!SxmReadIntFile(design, 0, head) || head[kFirstDigit] != '2') return;
    head[kFirstDigit] = '1';
    SxmWriteIntFile(design, 0, head);
}

Owned<InternalFileSpec> ReadDesign(LibStream& stream, int32_t size) {
    Owned<InternalFileSpec> design = SxmInternalFileSpecCreate(size);
    if (!design) stream.Fail(LibError::NoMemory);
    const bool copied =
        SxmInternalFileOpenWrite(*design) && SxmCopyFilePtrToIntFile(stream.File(), *design);
    if (copied && stream.Form() == LibraryForm::Older) PatchOlderFormatNumber(*design);
    // The close stands first in the condition so that it also runs after a failed copy.
    if (!SxmInternalFileClose(*design) || !copied) stream.Fail(FileError::Read);
    return design;
}

std::unique_ptr<RamArray> ReadDataBlock(LibStream& stream, int32_t size) {
    const std::string bytes = stream.Bytes(size);
    auto block =
        RamArray::Holding(nullptr, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (!block) stream.Fail(LibError::NoMemory);
    return block;
}

}  // namespace

void WriteCircuitRecord(LibStream& stream, DevTypeRec& type) {
    stream.At(Location::WriteCircuitRecord);
    const auto head = [&](uint32_t size) {
        return Opening(Tag::Circuit) + NameField(type.name) + Opening(Tag::CircuitData) +
               UnsignedHex(size) + '"';
    };
    if (InternalFileSpec* design = type.internalFile.get()) {
        stream.Write(head(SxmInternalFileSize(*design)));
        const bool copied =
            SxmInternalFileOpenRead(*design) && SxmCopyIntFileToFilePtr(*design, stream.File());
        if (!SxmInternalFileClose(*design) || !copied) stream.Fail(FileError::Write);
    } else {
        // Without a design the part must have a data block, which HasCircuitData can tell
        // beforehand.
        const auto bytes = type.dataBlock->Bytes();
        stream.Write(head(bytes.size()).append(bytes.begin(), bytes.end()));
    }
    // The data has no closing quote, so a reader can find its end only by the size.
    stream.Write("))");
}

void ReadCircuitRecord(LibStream& stream, DevTypeRec& type) {
    const int32_t size = ReadHead(stream).size;
    const int32_t start = stream.Tell();
    stream.At(Location::ReadCircuitData);
    // The function must already be set, since it alone decides which member receives the data;
    // writing goes by whether there is a design.
    if (type.function == Function::SubCircuit) {
        type.internalFile = ReadDesign(stream, size);
    } else {
        type.dataBlock = ReadDataBlock(stream, size);
    }
    SkipDataAndTail(stream, start, size);
}

std::string SkipCircuitRecord(LibStream& stream) {
    const CircuitHead head = ReadHead(stream);
    SkipDataAndTail(stream, stream.Tell(), head.size);
    return head.name;
}

}  // namespace libraries
