/*
 * Turns a format text and a list of typed arguments into one string, in a single pass from left to
 * right. Constructing a Formatter does the whole job: it copies plain characters, and at a per
 * cent sign it reads a directive, takes the arguments and appends a padded field. The rest of the
 * format and of the arguments shrink as they are used. The first error ends the pass and leaves
 * the output so far, which the public functions return, copy or write.
 */
#include "core/strings/format.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "core/strings/ascii.h"
#include "core/strings/bounded_string.h"
#include "core/strings/resource_string.h"
#include "platform/file.h"

namespace {

constexpr int64_t kMaxFieldSize = std::numeric_limits<int16_t>::max();

struct Directive {
    bool leftJustify = false;
    bool zeroPad = false;
    bool plus = false;
    bool blank = false;
    bool alternate = false;
    bool isLong = false;
    size_t width = 0;
    std::optional<size_t> precision;
};

class Formatter {
public:
    Formatter(std::string_view format, FormatArgs args) : format_(format), args_(args) {
        while (!format_.empty() && ok_) {
            if (Accept('%')) {
                const Directive directive = ReadDirective();
                // A format that ends inside a directive gives a zero character here, which Convert
                // rejects.
                if (ok_) Convert(directive, TakeCharacter());
            } else {
                out_ += TakeCharacter();
            }
        }
    }

    bool Succeeded() const { return ok_; }
    std::string& Output() { return out_; }

private:
    char TakeCharacter() {
        if (format_.empty()) return '\0';
        const char c = format_[0];
        format_.remove_prefix(1);
        return c;
    }

    // The character taken doubles as the answer, so this works only for a nonzero `c`.
    bool Accept(char c) { return format_.starts_with(c) && TakeCharacter(); }

    // Null, and the formatting has failed, when the next argument is not of that kind.
    const FormatArg* TakeArg(FormatArg::Kind kind) {
        using enum FormatArg::Kind;
        // A 16-bit integer also serves where an integer is wanted. Once ok_ is false it stays so,
        // and each later call gives null.
        ok_ = ok_ && !args_.empty() &&
              (args_[0].kind == kind || (kind == Integer && args_[0].kind == ShortInteger));
        if (!ok_) return nullptr;
        const FormatArg* arg = &args_[0];
        args_ = args_.subspan(1);
        return arg;
    }

    size_t ReadSize() {
        int64_t size = 0;
        if (Accept('*')) {
            if (const FormatArg* arg = TakeArg(FormatArg::Kind::Integer)) size = arg->integer;
        } else {
            while (!format_.empty() && IsAsciiDigit(format_[0])) {
                // Clamping at each digit keeps the multiplication from overflowing: "99999" goes
                // 9, 99, 999, 9999, 32767.
                size = std::min(size * 10 + (TakeCharacter() - '0'), kMaxFieldSize);
            }
        }
        // A negative `*` argument counts as 0; it does not turn on left justification.
        return static_cast<size_t>(std::clamp<int64_t>(size, 0, kMaxFieldSize));
    }

    Directive ReadDirective() {
        Directive d;
        while (!format_.empty() && std::string_view("-0+ #").find(format_[0]) != format_.npos) {
            const char flag = TakeCharacter();
            d.leftJustify |= flag == '-';
            d.zeroPad |= flag == '0';
            d.plus |= flag == '+';
            d.blank |= flag == ' ';
            d.alternate |= flag == '#';
        }
        d.width = ReadSize();
        if (Accept('.')) d.precision = ReadSize();
        d.isLong = Accept('l');
        Accept('h');
        return d;
    }

    void Convert(const Directive& d, char conversion) {
        using enum FormatArg::Kind;
        switch (conversion) {
            case '%': return PutField(d, {}, "%");
            case 'c':
                if (const FormatArg* arg = TakeArg(Integer)) {
                    PutField(d, {}, std::string(1, static_cast<char>(arg->integer)));
                }
                return;
            case 'd':
            case 'u':
            case 'o':
            case 'x':
            case 'X':
                if (const FormatArg* arg = TakeArg(Integer)) PutInteger(d, conversion, *arg);
                return;
            case 's':
                if (const FormatArg* arg = TakeArg(Text)) PutText(d, StrText(arg->text));
                return;
            case 'p':
                if (const FormatArg* arg = TakeArg(Text)) PutText(d, WithoutLengthByte(arg->text));
                return;
            case 'r': {
                const FormatArg* module = TakeArg(Module);
                const FormatArg* id = TakeArg(Integer);
                // When the module was missing, ok_ is already false and the id is null too, so
                // this one test covers both.
                if (id) PutText(d, STRRES(module->module, static_cast<int>(id->integer)));
                return;
            }
            default: ok_ = false;
        }
    }

    static std::string_view WithoutLengthByte(std::string_view text) {
        // The length byte is unsigned, so it reaches 255, and substr stops at the end of a shorter
        // text.
        return text.empty() ? text : text.substr(1, static_cast<unsigned char>(text[0]));
    }

    void PutText(const Directive& d, std::string_view text) {
        PutField(d, {}, text.substr(0, d.precision.value_or(text.npos)));
    }

    void PutInteger(const Directive& d, char conversion, const FormatArg& arg) {
        const bool isShort = arg.kind == FormatArg::Kind::ShortInteger && !d.isLong;
        // The value is first cut to 16 or 32 bits without a sign, and only `d` gives the sign
        // back. An int16_t of -1 prints as 65535 with `u`, ffff with `x` and -1 with `d`, but `lx`
        // widens it to ffffffff.
        int64_t value =
            isShort ? static_cast<uint16_t>(arg.integer) : static_cast<uint32_t>(arg.integer);
        std::string_view prefix;
        int base = 10;
        if (conversion == 'd') {
            value = isShort ? static_cast<int16_t>(value) : static_cast<int32_t>(value);
            prefix = value < 0 ? "-" : d.plus ? "+" : d.blank ? " " : "";
        } else if (conversion != 'u') {
            base = conversion == 'o' ? 8 : 16;
            if (d.alternate) prefix = conversion == 'o' ? "0" : conversion == 'x' ? "0x" : "0X";
        }

        // Enough for the longest case, the 11 octal digits of 32 bits. The sign is kept apart in
        // the prefix, and 64 bits let even the lowest 32-bit value be negated.
        char buffer[16];
        char* end = std::to_chars(buffer, std::end(buffer), value < 0 ? -value : value, base).ptr;
        std::string digits(buffer, end);
        if (conversion == 'X') digits = AsciiUpper(digits);
        // An unset precision compares below any size, so nothing is added.
        if (d.precision > digits.size()) digits.insert(0, *d.precision - digits.size(), '0');
        PutField(d, prefix, digits);
    }

    void PutField(const Directive& d, std::string_view prefix, std::string_view body) {
        // The minimum keeps the unsigned subtraction from wrapping when the field is already wider
        // than asked.
        const size_t padding = d.width - std::min(d.width, prefix.size() + body.size());
        if (d.leftJustify) {
            out_.append(prefix).append(body).append(padding, ' ');
        } else if (d.zeroPad) {
            // The zeros go after the sign or base prefix: -5 in a width of 5 gives "-0005".
            out_.append(prefix).append(padding, '0').append(body);
        } else {
            out_.append(padding, ' ').append(prefix).append(body);
        }
    }

    std::string_view format_;
    FormatArgs args_;
    std::string out_;
    bool ok_ = true;
};

int CountWritten(Formatter& formatter, bool written) {
    return written && formatter.Succeeded() ? static_cast<int>(formatter.Output().size())
                                            : kFormatFailed;
}

}  // namespace

std::string StrVFormat(std::string_view format, FormatArgs args) {
    // The text is moved out before the temporary Formatter dies, at the end of this statement.
    return std::move(Formatter(format, args).Output());
}

int STRVSPRINTF(std::span<char> target, std::string_view format, FormatArgs args) {
    if (target.empty()) return kFormatFailed;
    Formatter formatter(format, args);
    // One byte is kept for the zero: "abcdef" into 4 bytes stores "abc" and answers 4. Cutting is
    // no failure.
    const size_t count = formatter.Output().copy(target.data(), target.size() - 1);
    target[count] = '\0';
    return formatter.Succeeded() ? static_cast<int>(count) + 1 : kFormatFailed;
}

int STRVFPRINTF(platform::File& stream, std::string_view format, FormatArgs args) {
    Formatter formatter(format, args);
    // The output is written even after a bad directive; only the answer then tells of the failure.
    return CountWritten(formatter, stream.Write(formatter.Output()));
}

int STRVPRINTF(std::string_view format, FormatArgs args) {
    Formatter formatter(format, args);
    return CountWritten(formatter, platform::WriteStandardOutput(formatter.Output()));
}
