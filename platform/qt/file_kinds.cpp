#include "platform/qt/file_kinds.h"

#include <QFileInfo>

namespace platform {

// A folder's own picture would be read from a file inside it.
FileKindsByName::FileKindsByName() { setOptions(DontUseCustomDirectoryIcons); }

QMimeType FileKindsByName::KindOf(const QFileInfo& info) const {
    return kinds_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

// Only of a file does the provider read the contents; folders and the rest are told apart by what
// the system says of them.
QIcon FileKindsByName::icon(const QFileInfo& info) const {
    if (!info.isFile()) return QFileIconProvider::icon(info);
    return QIcon::fromTheme(KindOf(info).iconName(), icon(File));
}

QString FileKindsByName::type(const QFileInfo& info) const {
    if (!info.isFile()) return QFileIconProvider::type(info);
    const QMimeType kind = KindOf(info);
    return kind.comment().isEmpty() ? kind.name() : kind.comment();
}

}  // namespace platform
