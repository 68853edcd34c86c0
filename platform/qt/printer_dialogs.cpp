// The page set-up and print dialogs. They are our own because Qt's offer much that a print record
// cannot keep, and have no place for the PDF printer.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "platform/printer.h"
#include "platform/qt/conversions.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/host.h"

namespace platform {
namespace {

constexpr int kMostCopies = 999;
constexpr int kDialogWidth = 360;

// The list shows the papers in this order. What a choice stores is the size in points, not the
// name or id, so Letter is kept as 612 by 792.
constexpr struct {
    const char* name;
    QPageSize::PageSizeId id;
} kPapers[] = {
    {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},  {"Tabloid", QPageSize::Tabloid},
    {"ANSI C", QPageSize::AnsiC},  {"ANSI D", QPageSize::AnsiD}, {"ANSI E", QPageSize::AnsiE},
    {"A5", QPageSize::A5},         {"A4", QPageSize::A4},        {"A3", QPageSize::A3},
    {"A2", QPageSize::A2},         {"A1", QPageSize::A1},        {"A0", QPageSize::A0},
};

// Printer, paper and orientation; the print dialog adds its rows below them.
class PrinterDialog : public QDialog {
public:
    // The boxes are made without a parent. The form's addRow gives them to the dialog, which then
    // deletes them with itself.
    PrinterDialog(const QString& title, const PrinterSettings& settings, QWidget* parent)
        : QDialog(parent), form_(new QFormLayout(this)) {
        setWindowTitle(title);
        setMinimumWidth(kDialogWidth);
        form_->setContentsMargins(14, 14, 14, 14);
        form_->setSpacing(8);

        for (const QString& name : QPrinterInfo::availablePrinterNames())
            printer_->addItem(name, name);
        printer_->addItem("PDF File", QString());
        // findData gives -1 for a printer that is no longer installed, and qMax turns that into
        // the first entry. With no printers at all, that is the PDF entry.
        printer_->setCurrentIndex(
            qMax(printer_->findData(QString::fromStdString(settings.name)), 0));

        for (const auto& paper : kPapers)
            paper_->addItem(paper.name, QPageSize::sizePoints(paper.id));
        const QSize size = ToQt(settings.paper);
        // A size that matches no row of the table gets an entry of its own, so the next line finds
        // an index and the settings come back unchanged if the user leaves the paper alone.
        if (paper_->findData(size) < 0) paper_->addItem(QPageSize(size).name(), size);
        paper_->setCurrentIndex(paper_->findData(size));

        orientation_->addItems({"Portrait", "Landscape"});
        orientation_->setCurrentIndex(settings.landscape ? 1 : 0);

        form_->addRow("P&rinter:", printer_);
        form_->addRow("Pap&er:", paper_);
        form_->addRow("&Orientation:", orientation_);
    }

    QFormLayout& Form() { return *form_; }

    // A disabled box keeps its current entry, so Ask still writes back the paper and orientation
    // that the dialog was given. The printer stays open to choice.
    void LockPaper() {
        paper_->setEnabled(false);
        orientation_->setEnabled(false);
    }

    // Changes the settings on OK.
    bool Ask(const QString& verb, PrinterSettings& settings) {
        // The buttons become the last row of the form, so a caller must add its own rows before
        // this. Each call would add another row of buttons, so a dialog is asked once.
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttons->button(QDialogButtonBox::Ok)->setText(verb);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        form_->addRow(buttons);
        // Blocks in an event loop of its own until the dialog closes. Escape and the close box
        // count as Cancel, and then the settings stay untouched.
        if (exec() != QDialog::Accepted) return false;
        settings = {printer_->currentData().toString().toStdString(),
                    FromQt(paper_->currentData().toSize()), orientation_->currentIndex() == 1};
        return true;
    }

private:
    QFormLayout* form_;
    QComboBox* printer_ = new QComboBox;
    QComboBox* paper_ = new QComboBox;
    QComboBox* orientation_ = new QComboBox;
};

// The range must come before the value: a new spin box allows 0 to 99 and would cut 150 down to
// 99. A highest below the lowest is raised to it, so 5 and 3 give a box that holds only 5.
QSpinBox* NewNumber(int lowest, int highest, int value) {
    auto* number = new QSpinBox;
    number->setRange(lowest, qMax(lowest, highest));
    number->setValue(value);
    return number;
}

// The row has no parent until it is added to a form, which also makes the dialog the parent of its
// widgets. The stretch takes up the spare width, so the widgets stay together.
QLayout* NewRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) row->addWidget(widget);
    row->addStretch();
    return row;
}

}  // namespace

bool ChoosePrinterSetup(PrinterSettings& settings) {
    const HandlerScope scope;
    const TopLevelDialog up;
    // The dialog dies at the end of this statement, before the object that supplied its parent.
    return PrinterDialog("Print Setup", settings, up.Parent()).Ask("OK", settings);
}

bool ChoosePrintOptions(PrinterSettings& settings, PrintOptions& options) {
    const HandlerScope scope;
    const TopLevelDialog up;
    PrinterDialog dialog("Print", settings, up.Parent());
    if (!options.allowSetup) dialog.LockPaper();

    // Both buttons end up with the dialog as their parent, and this is what makes checking one
    // uncheck the other.
    auto* all = new QRadioButton("&All");
    auto* range = new QRadioButton("&From");
    // A last page below the lowest counts as not set. With pages 1 to 12, a last page of 0 becomes
    // 12.
    const int lastPage =
        options.lastPage < options.lowestPage ? options.highestPage : options.lastPage;
    QSpinBox* first = NewNumber(options.lowestPage, options.highestPage, options.firstPage);
    // The lower limit is the first page as its box has already limited it. With pages 1 to 12,
    // first 4 and last 2, this box starts at 4.
    QSpinBox* last = NewNumber(first->value(), options.highestPage, lastPage);
    dialog.Form().addRow("Pages:", NewRow({all, range, first, new QLabel("to"), last}));
    (options.allPages ? all : range)->setChecked(true);
    // Keeps the range from running backwards: with 3 to 5 shown, raising the first page to 8 takes
    // the last one up to 8 as well.
    QObject::connect(first, &QSpinBox::valueChanged, last, &QSpinBox::setMinimum);
    for (QSpinBox* page : {first, last}) {
        // Set by hand, because the connection below reports only later changes of the button.
        page->setEnabled(!options.allPages);
        QObject::connect(range, &QRadioButton::toggled, page, &QWidget::setEnabled);
    }

    QSpinBox* copies = NewNumber(1, kMostCopies, options.copies);
    auto* collate = new QCheckBox("Co&llate");
    auto* toFile = new QCheckBox("Print to f&ile");
    dialog.Form().addRow("Copies:", NewRow({copies, collate, toFile}));
    collate->setChecked(options.collate);
    // Left unchecked when it is not offered, so the hidden box reads back as false.
    toFile->setChecked(options.offerFile && options.toFile);
    toFile->setVisible(options.offerFile);

    if (!dialog.Ask("Print", settings)) return false;
    options.copies = copies->value();
    options.collate = collate->isChecked();
    options.allPages = all->isChecked();
    // Both page numbers are written back even when all pages are chosen, as their disabled boxes
    // show them.
    options.firstPage = first->value();
    options.lastPage = last->value();
    options.toFile = toFile->isChecked();
    return true;
}

}  // namespace platform
