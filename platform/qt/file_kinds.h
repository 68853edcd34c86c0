// The pictures and kinds that file choosers show, told from the names alone. Reading a file to tell
// its kind can wait for ever, as on /proc/kmsg, a device or a pipe, and a chooser lists whatever
// folder the user comes to.
#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace platform {

class FileKindsByName : public QFileIconProvider {
public:
    FileKindsByName();

    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QMimeType KindOf(const QFileInfo& info) const;

    QMimeDatabase kinds_;
};

}  // namespace platform
