/*
 * Runs print jobs and answers questions about printers and paper. PrintJob::Start checks the
 * settings, then makes a PaperJob for a named printer or asks for a path and makes a PdfJob. Both
 * draw on a PageSurface, whose painter begins with the first StartPage and serves every page until
 * Finish ends it. PrintableSize and the page's origin use the same margin, so they must change
 * together. PreparePrinters may be called early to load Qt's print plugins ahead of the first
 * question.
 */
#include "platform/printer.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <string>
#include <utility>
#include <vector>

#include "platform/choosers.h"
#include "platform/library.h"
#include "platform/qt/conversions.h"
#include "platform/qt/painter_surface.h"

namespace platform {
namespace {

constexpr int kMarginPoints = 18;
constexpr int kShortestPaperPoints = 72;
constexpr int kLongestPaperPoints = 14400;

// Multiplies first, because 18 / 72 in whole numbers would be 0 and not a quarter of an inch.
int DotsOf(int points) { return points * kPrinterDotsPerInch / 72; }

QPageLayout LayoutOf(const PrinterSettings& settings) {
    QPageLayout layout(QPageSize(ToQt(settings.paper)),
                       settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, {});
    // The origin is then the paper's corner, and StartPage adds the margin itself.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

class PageSurface final : public PainterSurface {
public:
    explicit PageSurface(Size extent)
        : PainterSurface({kPrinterDotsPerInch, 1, false}), extent_(extent) {}

    Size Extent() const override { return extent_; }
    Color PixelAt(Point) const override { return kBlack; }

    bool StartPage(QPagedPaintDevice& device) {
        // Beginning the painter opens the first page, so only later pages ask the device for a new
        // one.
        if (!(painter_.isActive() ? device.newPage() : painter_.begin(&device))) return false;
        painter_.setTransform(
            QTransform::fromTranslate(DotsOf(kMarginPoints), DotsOf(kMarginPoints)));
        // Makes the next drawing set its clip again on the new page.
        ForgetPainterState();
        return true;
    }
    bool End() { return painter_.isActive() && painter_.end(); }

private:
    QPainter* PainterFor(const QRect&, const QRect&) override {
        // Before the first page and after the end there is no painter, so drawing does nothing.
        return painter_.isActive() ? &painter_ : nullptr;
    }

    Size extent_;
    QPainter painter_;
};

// The file takes the place of an older one only when it is complete.
class PdfJob : public PrintJob {
public:
    PdfJob(const PrinterSettings& settings, std::string_view title, const std::string& path)
        : file_(PathToQt(path)), writer_(&file_), surface_(PrintableSize(settings)) {
        // A failure shows up in StartPage, which tests whether the file is open.
        file_.open(QIODevice::WriteOnly);
        writer_.setTitle(TextToQt(title));
        writer_.setCreator("Quindarvel");
        writer_.setResolution(kPrinterDotsPerInch);
        writer_.setPageLayout(LayoutOf(settings));
    }

    Surface& Canvas() override { return surface_; }
    bool StartPage() override { return file_.isOpen() && surface_.StartPage(writer_); }
    // Ending the painter writes the last of the PDF, so it must come before the commit. If it
    // fails, nothing is committed and an older file stays.
    bool Finish() override { return surface_.End() && file_.commit(); }

private:
    // The order matters: members are destroyed from the last to the first, so the painter goes
    // before the writer and the writer before its file.
    QSaveFile file_;
    QPdfWriter writer_;
    PageSurface surface_;
};

class PaperJob : public PrintJob {
public:
    PaperJob(const PrinterSettings& settings, std::string_view title)
        : printer_(QPrinterInfo::printerInfo(QString::fromStdString(settings.name))),
          surface_(PrintableSize(settings)) {
        printer_.setDocName(TextToQt(title));
        printer_.setResolution(kPrinterDotsPerInch);
        printer_.setFullPage(true);
        printer_.setPageLayout(LayoutOf(settings));
    }
    ~PaperJob() override {
        // A job dropped before Finish is still active here, and is cancelled instead of printed in
        // part.
        if (printer_.printerState() == QPrinter::Active) printer_.abort();
    }

    Surface& Canvas() override { return surface_; }
    bool StartPage() override { return surface_.StartPage(printer_); }
    // The painter can end well although the printer has reported an error, so both are asked.
    bool Finish() override { return surface_.End() && printer_.printerState() != QPrinter::Error; }

private:
    QPrinter printer_;
    PageSurface surface_;
};

// A job's title is a file name, or a window title that holds one ("Timing [counter.cct]"): the
// PDF is named for it without its extension.
QString NameWithoutExtension(QString title) {
    // Takes the last dot with one to four letters or digits after it, wherever the title goes on
    // from there: the example becomes "Timing [counter]". A longer ending such as ".backup" stays,
    // as the last lookahead refuses part of a word.
    static const QRegularExpression extension(R"(\.[A-Za-z0-9]{1,4}(?=[^.]*$)(?![A-Za-z0-9]))");
    // A slash would be read as a folder in the suggested path.
    return title.replace('/', '-').remove(extension);
}

// Qt reaches the print system through a plugin, which brings in the print system's libraries: the
// first question about printers, which the first new design asks, spends most of its time in the
// dynamic loader. The plugins are opened in the background before anyone asks. Qt itself still
// makes the plugin, and asks it everything, on the main thread, where the print system's
// callbacks (the password dialog, for one) are registered.
bool printSupportAsked = false;

void PreloadPrintSupport() {
    const QDir folder(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/printsupport");
    std::vector<std::string> plugins;
    for (const QString& name : folder.entryList({"*.so"}, QDir::Files)) {
        plugins.push_back(QFile::encodeName(folder.filePath(name)).toStdString());
    }
    PreloadLibraries(plugins);
}

std::optional<std::string> AskForPdfPath(std::string_view title, std::string_view folder) {
    const QString name = NameWithoutExtension(TextToQt(title));
    return ChooseFileToSave({.title = "Print to PDF",
                             .directory = std::string(folder),
                             .name = PathFromQt((name.isEmpty() ? "Untitled" : name) + ".pdf"),
                             .types = {{"PDF Files", "pdf"}}});
}

}  // namespace

void PreparePrinters() {
    // The flag is set as it is read, so only the first call loads anything.
    if (!std::exchange(printSupportAsked, true)) PreloadPrintSupport();
}

void FinishPreparingPrinters() { FinishPreloadingLibraries(); }

PrinterSettings DefaultPrinter() {
    FinishPreparingPrinters();
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    QPageSize paper = printer.defaultPageSize();
    // Without a usable size from the printer, the territory decides: Letter for the United States,
    // Canada or an unknown one, A4 elsewhere.
    if (!paper.isValid()) {
        const QLocale::Territory where = QLocale::system().territory();
        const bool usesLetter = where == QLocale::AnyTerritory || where == QLocale::UnitedStates ||
                                where == QLocale::Canada;
        paper = QPageSize(usesLetter ? QPageSize::Letter : QPageSize::A4);
    }
    // The name is empty when there is no default printer. IsUsable accepts that, and Start then
    // prints to a file.
    return {printer.printerName().toStdString(), FromQt(paper.sizePoints())};
}

bool IsUsable(const PrinterSettings& settings) {
    const auto [width, height] = settings.paper;
    // Testing the shorter and the longer side makes the limits the same whichever way the paper is
    // turned.
    if (qMin(width, height) < kShortestPaperPoints || qMax(width, height) > kLongestPaperPoints) {
        return false;
    }
    return settings.name.empty() ||
           QPrinterInfo::availablePrinterNames().contains(QString::fromStdString(settings.name));
}

Size PrintableSize(const PrinterSettings& settings) {
    const auto printable = [](int points) {
        // The upper bound keeps the product in DotsOf small even for settings that IsUsable has
        // not seen. Paper 612 points wide leaves 576, or 8 inches.
        return DotsOf(qBound(0, points, kLongestPaperPoints) - 2 * kMarginPoints);
    };
    const QSize upright(printable(settings.paper.width), printable(settings.paper.height));
    // The margin is the same on all sides, so turning the finished size is enough.
    return FromQt(settings.landscape ? upright.transposed() : upright);
}

std::unique_ptr<PrintJob> PrintJob::Start(const PrinterSettings& settings, std::string_view title,
                                          bool toFile, std::string_view folder) {
    if (!IsUsable(settings)) return nullptr;
    // Without a printer's name the job goes to a file, even if none was asked for.
    if (!toFile && !settings.name.empty()) return std::make_unique<PaperJob>(settings, title);
    const std::optional<std::string> path = AskForPdfPath(title, folder);
    // Null also when the user gives no path, so the caller cannot tell that from unusable
    // settings.
    return path ? std::make_unique<PdfJob>(settings, title, *path) : nullptr;
}

}  // namespace platform
