#include "platform/choosers.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>

#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/qt/conversions.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/file_kinds.h"
#include "platform/qt/host.h"
#include "platform/qt/real_font.h"

namespace platform {
namespace {

constexpr QSize kFileDialogSize(720, 460);

QString FilterOf(const FileType& type) {
    const QString pattern = type.extension == "*" ? "*" : "*." + TextToQt(type.extension).toLower();
    return TextToQt(type.name) + " (" + pattern + ")";
}

// Where the user last chose a file or folder, in any chooser.
std::string& LastFolder() {
    static std::string folder;
    return folder;
}

bool IsProgramFolder(const std::string& folder) { return IsSameFile(folder, ProgramDirectory()); }

// A caller that names no folder gets the last one used. Before the first choice that is the
// current folder, unless it is the program's own, which the user cannot write once it is
// installed: then the user's home. A file is never saved there unasked: a caller that names the
// program's folder has only taken the current one.
std::string StartFolder(const std::string& requested, QFileDialog::FileMode mode) {
    const bool saves = mode == QFileDialog::AnyFile;
    if (!requested.empty() && !(saves && IsProgramFolder(requested))) return requested;
    if (!LastFolder().empty() && DirectoryExists(LastFolder())) return LastFolder();
    const std::string current = CurrentDirectory();
    return IsWritable(current) && !IsProgramFolder(current) ? current : HomeDirectory();
}

void RememberFolder(const std::string& path, QFileDialog::FileMode mode) {
    LastFolder() =
        mode == QFileDialog::Directory ? path : PathFromQt(QFileInfo(PathToQt(path)).path());
}

// The type shown first is that of the suggested name, so that the two agree; a name of no listed
// type shows every file.
QString FilterForName(const std::vector<FileType>& types, const std::string& name) {
    const QString suffix = QFileInfo(PathToQt(name)).suffix();
    if (suffix.isEmpty()) return {};
    const FileType* every = nullptr;
    for (const FileType& type : types) {
        if (type.extension == "*") every = &type;
        if (TextToQt(type.extension).compare(suffix, Qt::CaseInsensitive) == 0) {
            return FilterOf(type);
        }
    }
    return every ? FilterOf(*every) : QString();
}

// The name column takes the room that the others leave; theirs fit their texts.
void FitColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (!view) return;
    QHeaderView& header = *view->header();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header.count(); ++column) {
        header.setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

void FollowTypeWithSuffix(QFileDialog& dialog, const std::vector<FileType>& types) {
    const auto follow = [&dialog, &types](const QString& filter) {
        for (const FileType& type : types) {
            if (FilterOf(type) != filter) continue;
            dialog.setDefaultSuffix(type.extension == "*" ? QString() : TextToQt(type.extension));
        }
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, follow);
    follow(dialog.selectedNameFilter());
}

std::vector<std::string> Choose(const FileRequest& request, QFileDialog::FileMode mode) {
    const HandlerScope scope;
    const TopLevelDialog up;
    FileKindsByName kinds;  // The dialog's model asks it until the end.
    QFileDialog dialog(up.Parent(), TextToQt(request.title),
                       PathToQt(StartFolder(request.directory, mode)));
    dialog.resize(kFileDialogSize);
    dialog.setIconProvider(&kinds);
    FitColumns(dialog);
    dialog.setFileMode(mode);
    dialog.setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
    QStringList filters;
    for (const FileType& type : request.types) filters << FilterOf(type);
    if (!filters.empty()) dialog.setNameFilters(filters);
    if (const QString filter = FilterForName(request.types, request.name); !filter.isEmpty()) {
        dialog.selectNameFilter(filter);
    }
    if (mode == QFileDialog::AnyFile) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        FollowTypeWithSuffix(dialog, request.types);
    }
    if (!request.name.empty()) dialog.selectFile(PathToQt(request.name));

    std::vector<std::string> paths;
    if (dialog.exec() != QDialog::Accepted) return paths;
    for (const QString& path : dialog.selectedFiles()) paths.push_back(PathFromQt(path));
    if (!paths.empty()) RememberFolder(paths.front(), mode);
    return paths;
}

std::optional<std::string> ChooseOne(const FileRequest& request, QFileDialog::FileMode mode) {
    const std::vector<std::string> paths = Choose(request, mode);
    if (paths.empty()) return {};
    return paths.front();
}

bool MayReplace(std::string_view title, std::string_view path) {
    const HandlerScope scope;
    const TopLevelDialog up;
    QMessageBox box(QMessageBox::Warning, TextToQt(title), {}, QMessageBox::Yes | QMessageBox::No,
                    up.Parent());
    box.setTextFormat(Qt::PlainText);
    box.setText(QFileInfo(PathToQt(path)).fileName() +
                " already exists.\nDo you want to replace it?");
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

std::optional<std::string> ChooseFileToOpen(const FileRequest& request) {
    return ChooseOne(request, QFileDialog::ExistingFile);
}

std::vector<std::string> ChooseFilesToOpen(const FileRequest& request) {
    return Choose(request, QFileDialog::ExistingFiles);
}

std::optional<std::string> ChooseFileToSave(const FileRequest& request) {
    // The chooser asks only about the exact spelling, but a name reaches its file in any case.
    while (std::optional<std::string> path = ChooseOne(request, QFileDialog::AnyFile)) {
        std::string reached = ResolvePath(*path);
        if (reached == *path || !FileExists(reached)) return path;
        if (MayReplace(request.title, reached)) return reached;
    }
    return std::nullopt;
}

std::optional<std::string> ChooseDirectory(std::string_view title, std::string_view start) {
    return ChooseOne({std::string(title), std::string(start)}, QFileDialog::Directory);
}

std::optional<FontSpec> ChooseFont(const FontSpec& initial) {
    const HandlerScope scope;
    const TopLevelDialog up;
    const QString family = FamilyOf(initial.face);
    QFont font(family, qMax(initial.points, 1), initial.bold ? QFont::Bold : QFont::Normal,
               initial.italic);
    QFontDialog dialog(font, up.Parent());
    dialog.setWindowTitle("Font");
    dialog.setOption(QFontDialog::ScalableFonts);
    dialog.setCurrentFont(font);
    // A font here has no underline or strikeout, so their boxes would change nothing.
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
        if (box->title().remove('&') == "Effects") box->setEnabled(false);
    }
    if (dialog.exec() != QDialog::Accepted) return {};

    font = dialog.selectedFont();
    // A standard face keeps its name for as long as the family that draws it stays chosen.
    const bool sameFamily = font.family() == family && !initial.face.empty();
    return FontSpec{.face = sameFamily ? initial.face : TextFromQt(font.family()),
                    .points = font.pointSize(),
                    .bold = font.weight() > QFont::DemiBold,
                    .italic = font.italic(),
                    .angle = initial.angle};
}

}  // namespace platform
