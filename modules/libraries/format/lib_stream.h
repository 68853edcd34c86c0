// A library file, open for one operation, and the tokens that it is read as. Whatever goes wrong is
// thrown as a LibFailure with the location that was last set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modules/libraries/format/failure.h"
#include "modules/libraries/format/tags.h"
#include "platform/file.h"

namespace libraries {

class LibStream {
public:
    LibStream(const std::string& path, platform::FileAccess access, LibraryForm form,
              Location location);
    void Close();
    // Of the file that this stream opened, as it is now, or as it was left when the stream closed.
    std::optional<platform::FileStamp> Stamp() const {
        return file_ ? file_.Stamp() : stampAtClose_;
    }

    LibraryForm Form() const { return form_; }
    void SetForm(LibraryForm form) { form_ = form; }
    void At(Location location) { location_ = location; }
    [[noreturn]] void Fail(LibError error) const;
    [[noreturn]] void Fail(FileError error) const;

    int32_t Tell() const;
    void Seek(int32_t offset);
    // 0 to 255, or platform::File::kEnd.
    int ReadByte();

    // The tag of the record that opens next; nothing, with the ")" taken, at the end of a record.
    std::optional<Tag> NextField();
    // False, with the stream's position undefined, when something else comes.
    bool Opens(Tag tag);
    void ExpectOpen(Tag tag);
    void ExpectClose() { Expect(')'); }
    void ExpectQuote() { Expect('"'); }
    int32_t Number();
    // A number of bytes that the rest of the file can hold.
    int32_t Size();
    std::string Bytes(size_t count);

    // The rest of a field whose tag has been read.
    int32_t NumberField();
    std::string StringField(size_t limit);
    std::string NameField();
    std::string BlockField();

    // The bytes are with the system on return, so writes take effect in their order.
    void Write(std::string_view bytes);
    // Also waits for the disk.
    void Sync();

    // For the drawing module's copies to and from internal files.
    platform::File& File() { return file_; }

private:
    int NextCharacter();
    void Expect(char character);

    platform::File file_;
    LibraryForm form_;
    Location location_;
    int64_t sizeAtOpen_ = 0;
    std::optional<platform::FileStamp> stampAtClose_;
};

}  // namespace libraries
