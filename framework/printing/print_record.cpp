// The stored form of a PrtControl. All numbers are little-endian, and the rest is zero.
//
//   The head, 64 bytes: page height, page width and the two resolutions (32 bits each); copies,
//   first, last, lowest and highest page, all pages, collate, file offered, file chosen, set-up in
//   job and scale (16 bits each). The printer: a signature (32 bits); paper width and height in
//   points, landscape and the length of the name (16 bits each); the name.
#include <algorithm>
#include <string>

#include "framework/printing/print_control.h"

namespace {

constexpr size_t kGeometrySize = 16;
constexpr size_t kHeadSize = 64;
constexpr int32_t kPrinterSignature = 0x31505851;  // "QXP1"
constexpr int kLongestPrinterName = 255;

class RecordWriter {
public:
    void Word(int value) { Put(std::clamp(value, INT16_MIN, INT16_MAX), 2); }
    void Long(int32_t value) { Put(value, 4); }
    void Text(std::string_view text) {
        Word(static_cast<int>(text.size()));
        for (const char byte : text) Put(byte, 1);
    }
    void MoveTo(size_t position) { position_ = position; }
    const PRTRECORD& Record() const { return record_; }

private:
    void Put(int32_t value, int size) {
        for (int i = 0; i < size; ++i)
            record_[position_++] = static_cast<uint8_t>(value >> (8 * i));
    }

    PRTRECORD record_{};
    size_t position_ = 0;
};

class RecordReader {
public:
    explicit RecordReader(std::span<const uint8_t> bytes) : rest_(bytes) {}

    int Word() { return static_cast<int16_t>(Get(2)); }
    bool Flag() { return Word() != 0; }
    int32_t Long() { return static_cast<int32_t>(Get(4)); }
    std::string Text(int length) { return {rest_.begin(), rest_.begin() + length}; }

private:
    uint32_t Get(size_t size) {
        uint32_t value = 0;
        for (size_t i = 0; i < size; ++i) value |= uint32_t{rest_[i]} << (8 * i);
        rest_ = rest_.subspan(size);
        return value;
    }

    std::span<const uint8_t> rest_;
};

// What is not ours, or is damaged, gives a printer without paper, which fails validation.
platform::PrinterSettings ReadPrinter(RecordReader reader) {
    if (reader.Long() != kPrinterSignature) return {};
    platform::PrinterSettings printer;
    printer.paper = {reader.Word(), reader.Word()};
    printer.landscape = reader.Flag();
    const int length = reader.Word();
    if (length < 0 || length > kLongestPrinterName) return {};
    printer.name = reader.Text(length);
    return printer;
}

}  // namespace

PRTRECORD PrtControl::PRTRECORDGET() const {
    RecordWriter writer;
    for (const int32_t value :
         {pageHeight_, pageWidth_, PRTRESOLUTIONHEIGHTGET(), PRTRESOLUTIONWIDTHGET()}) {
        writer.Long(value);
    }
    for (const int value : {copies_, pages_.first, pages_.last, pages_.lowest, pages_.highest}) {
        writer.Word(value);
    }
    for (const bool flag : {pages_.all, collate_, file_.offered, file_.chosen, setupInJob_}) {
        writer.Word(flag);
    }
    writer.Word(scale_);

    writer.MoveTo(kHeadSize);
    writer.Long(kPrinterSignature);
    writer.Word(printer_.paper.width);
    writer.Word(printer_.paper.height);
    writer.Word(printer_.landscape);
    writer.Text(std::string_view(printer_.name).substr(0, kLongestPrinterName));
    return writer.Record();
}

bool PrtControl::PRTRECORDSET(std::span<const uint8_t> record) {
    if (record.size() != kPrintRecordSize) return false;
    // The geometry is worked out afresh.
    RecordReader head(record.subspan(kGeometrySize));
    copies_ = head.Word();
    pages_.first = head.Word();
    pages_.last = head.Word();
    pages_.lowest = head.Word();
    pages_.highest = head.Word();
    pages_.all = head.Flag();
    collate_ = head.Flag();
    const bool offered = head.Flag();
    PRTFILESET(offered, head.Flag());
    setupInJob_ = head.Flag();
    const int scale = head.Word();
    scale_ = scale < PRTSCALEMINGET() || scale > PRTSCALEMAXGET() ? 100 : scale;

    printer_ = ReadPrinter(RecordReader(record.subspan(kHeadSize)));
    return PrtValidate();
}
