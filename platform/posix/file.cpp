#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_system.h"
#include "platform/posix/file_stamp.h"

namespace platform {
namespace {

constexpr size_t kBufferSize = 16384;
constexpr mode_t kNewFileMode = 0666;  // Less the user's mask.

int OpenFlags(FileAccess access) {
    switch (access) {
        case FileAccess::Read: return O_RDONLY;
        case FileAccess::Write: return O_WRONLY | O_CREAT | O_TRUNC;
        case FileAccess::ReadWrite: return O_RDWR;
        case FileAccess::WriteRead: return O_RDWR | O_CREAT | O_TRUNC;
        case FileAccess::Append: return O_RDWR | O_CREAT | O_APPEND;
        case FileAccess::CreateNew: return O_RDWR | O_CREAT | O_EXCL;
    }
    return O_RDONLY;
}

}  // namespace

// The buffer holds either bytes read ahead or bytes waiting to be written, never both.
struct File::State {
    int descriptor = -1;
    FileAccess access = FileAccess::Read;
    FileMode mode = FileMode::Binary;
    bool failed = false;

    int64_t start = 0;  // Where in the file the buffer begins.
    size_t cursor = 0;
    size_t filled = 0;  // Bytes read ahead.
    bool writing = false;
    char buffer[kBufferSize];

    int64_t Position() const { return start + static_cast<int64_t>(cursor); }

    int64_t SizeOnDisk() const {
        struct stat status = {};
        return fstat(descriptor, &status) == 0 ? status.st_size : 0;
    }

    bool Check(bool succeeded) {
        failed = failed || !succeeded;
        return !failed;
    }

    // Empties the buffer and leaves the position where it is.
    bool Drain() {
        for (size_t done = 0; writing && !failed && done < cursor;) {
            const ssize_t count =
                pwrite(descriptor, buffer + done, cursor - done, start + static_cast<off_t>(done));
            if (count < 0 && errno == EINTR) continue;
            if (Check(count > 0)) done += static_cast<size_t>(count);
        }
        start = Position();
        cursor = filled = 0;
        writing = false;
        return !failed;
    }

    // False at the end of the file.
    bool Fill() {
        if (cursor < filled) return true;
        Drain();
        ssize_t count = 0;
        do {
            count = pread(descriptor, buffer, kBufferSize, start);
        } while (count < 0 && errno == EINTR);
        Check(count >= 0);
        filled = count > 0 ? static_cast<size_t>(count) : 0;
        return filled > 0;
    }

    void Put(std::string_view bytes) {
        while (!bytes.empty() && !failed) {
            if (!writing || cursor == kBufferSize) {
                Drain();
                if (access == FileAccess::Append) start = SizeOnDisk();
                writing = true;
            }
            const size_t count = bytes.copy(buffer + cursor, kBufferSize - cursor);
            cursor += count;
            bytes.remove_prefix(count);
        }
    }
};

File File::Open(std::string_view path, FileAccess access, FileMode mode) {
    const std::string resolved = ResolvePath(path);
    if (access != FileAccess::Read && FileExists(resolved) && !IsWritable(resolved)) return {};

    // Without O_NONBLOCK, opening a pipe would wait for its other end.
    const int descriptor =
        open(resolved.c_str(), OpenFlags(access) | O_CLOEXEC | O_NONBLOCK, kNewFileMode);
    if (descriptor < 0) return {};
    struct stat status = {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return {};
    }

    File file;
    file.state_ = std::make_unique_for_overwrite<State>();
    file.state_->descriptor = descriptor;
    file.state_->access = access;
    file.state_->mode = mode;
    return file;
}

File::File() = default;
File::File(File&&) noexcept = default;

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        state_ = std::move(other.state_);
    }
    return *this;
}

File::~File() { Close(); }

size_t File::Read(void* bytes, size_t count) {
    if (!state_) return 0;
    State& s = *state_;
    char* const out = static_cast<char*>(bytes);
    size_t done = 0;
    if (s.mode == FileMode::Text) {
        // Runs without a CR are copied whole; ReadByte joins a CR with the LF after it.
        while (done < count && s.Fill()) {
            const char* const from = s.buffer + s.cursor;
            const size_t available = std::min(count - done, s.filled - s.cursor);
            const auto* const cr = static_cast<const char*>(std::memchr(from, '\r', available));
            const size_t run = cr ? static_cast<size_t>(cr - from) : available;
            std::memcpy(out + done, from, run);
            s.cursor += run;
            done += run;
            if (cr) out[done++] = static_cast<char>(ReadByte());
        }
        return done;
    }
    while (done < count && s.Fill()) {
        const size_t piece = std::min(count - done, s.filled - s.cursor);
        std::memcpy(out + done, s.buffer + s.cursor, piece);
        s.cursor += piece;
        done += piece;
    }
    return done;
}

int File::ReadByte() {
    if (!state_ || !state_->Fill()) return kEnd;
    State& s = *state_;
    char byte = s.buffer[s.cursor++];
    if (byte == '\r' && s.mode == FileMode::Text && s.Fill() && s.buffer[s.cursor] == '\n') {
        byte = s.buffer[s.cursor++];
    }
    return static_cast<unsigned char>(byte);
}

bool File::ReadLine(std::string& line) {
    line.clear();
    int byte = ReadByte();
    if (byte == kEnd) return false;
    for (; byte != kEnd && byte != '\n'; byte = ReadByte()) line += static_cast<char>(byte);
    if (byte == '\n' && state_->mode == FileMode::Binary && line.ends_with('\r')) line.pop_back();
    return true;
}

std::string File::ReadRest() {
    std::string contents;
    char piece[kBufferSize];
    while (const size_t count = Read(piece, sizeof piece)) contents.append(piece, count);
    return contents;
}

bool File::Write(const void* bytes, size_t count) {
    if (!state_ || !state_->Check(state_->access != FileAccess::Read)) return false;
    std::string_view rest(static_cast<const char*>(bytes), count);
    if (state_->mode == FileMode::Text) {
        for (size_t end = 0; (end = rest.find('\n')) != rest.npos; rest.remove_prefix(end + 1)) {
            state_->Put(rest.substr(0, end));
            state_->Put("\r\n");
        }
    }
    state_->Put(rest);
    return !state_->failed;
}

bool File::Seek(int64_t position) {
    if (!state_ || position < 0) return false;
    State& s = *state_;
    if (position == s.Position()) return true;
    if (position >= s.start && position - s.start < static_cast<int64_t>(s.filled)) {
        s.cursor = static_cast<size_t>(position - s.start);
        return true;
    }
    const bool wasWriting = s.writing;
    const bool drained = s.Drain();
    s.start = position;
    return drained || !wasWriting;
}

int64_t File::Tell() const { return state_ ? state_->Position() : 0; }

int64_t File::Size() const {
    if (!state_) return 0;
    return std::max(state_->SizeOnDisk(), state_->writing ? state_->Position() : 0);
}

std::optional<FileStamp> File::Stamp() const {
    struct stat status = {};
    if (!state_ || fstat(state_->descriptor, &status) != 0) return std::nullopt;
    return StampFromStatus(status);
}

bool File::Truncate(int64_t size) {
    return Flush() && state_->Check(ftruncate(state_->descriptor, size) == 0);
}

bool File::Flush() { return state_ && state_->Drain(); }

bool File::Sync() {
    // Some file systems cannot be asked to wait, and say so with EINVAL.
    return Flush() && state_->Check(fsync(state_->descriptor) == 0 || errno == EINVAL);
}

bool File::Close() {
    if (!state_) return false;
    const bool flushed = Flush();
    const bool closed = close(state_->descriptor) == 0;
    state_.reset();
    return flushed && closed;
}

bool File::Failed() const { return !state_ || state_->failed; }

std::optional<std::string> ReadWholeFile(std::string_view path, FileMode mode) {
    File file = File::Open(path, FileAccess::Read, mode);
    std::string contents = file.ReadRest();
    if (file.Failed()) return std::nullopt;
    return contents;
}

bool WriteStandardOutput(std::string_view text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

}  // namespace platform
