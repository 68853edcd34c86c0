/*
 * Puts text, blocks of bytes and a picture on the system's clipboard as one set, and reads text
 * and blocks back. Lines end in "\n" on the clipboard and in "\r\n" for callers. Block names are
 * lowercased, so names that differ only in case mean the same block.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/qt/conversions.h"

namespace platform {
namespace {

QString MimeTypeOf(std::string_view format) {
    return "application/x-quindarvel-" + TextToQt(format).toLower();
}

QByteArray BytesToQt(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

const QMimeData* Contents() { return QGuiApplication::clipboard()->mimeData(); }

}  // namespace

void SetClipboard(const ClipboardContents& contents) {
    auto* data = new QMimeData;
    if (contents.text) data->setText(TextToQt(*contents.text).replace("\r\n", "\n"));
    for (const auto& [format, bytes] : contents.blocks) {
        data->setData(MimeTypeOf(format), BytesToQt(bytes));
    }
    if (!contents.png.empty()) data->setImageData(QImage::fromData(BytesToQt(contents.png), "PNG"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

bool ClipboardHasText() { return Contents() && Contents()->hasText(); }

std::optional<std::string> ClipboardText() {
    if (!ClipboardHasText()) return {};
    // Pairs are reduced first, or "\r\n" would become "\r\r\n": "a\r\nb\nc" turns into "a\nb\nc"
    // and then "a\r\nb\r\nc".
    return TextFromQt(Contents()->text().replace("\r\n", "\n").replace("\n", "\r\n"));
}

bool ClipboardHasBlock(std::string_view format) {
    return Contents() && Contents()->hasFormat(MimeTypeOf(format));
}

std::optional<std::vector<uint8_t>> ClipboardBlock(std::string_view format) {
    if (!ClipboardHasBlock(format)) return {};
    const QByteArray bytes = Contents()->data(MimeTypeOf(format));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace platform
