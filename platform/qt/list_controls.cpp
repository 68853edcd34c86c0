// List boxes and drop-downs.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include "platform/keys.h"
#include "platform/qt/conversions.h"
#include "platform/qt/qt_control.h"

namespace platform {
namespace {

constexpr int kDropDownRows = 16;

// Kept apart from the other list keys because an editable drop-down uses these for its list and
// leaves the rest to its text.
bool IsRowKey(int code) {
    return code == key::kUp || code == key::kDown || code == key::kPageUp || code == key::kPageDown;
}

// A printable character finds the next item that starts with it.
bool IsListKey(int code) {
    // Codes up to 255 count, so accented letters find items too; kDelete is ruled out by name.
    const bool isPrintable = code >= ' ' && code < 256 && code != key::kDelete;
    return IsRowKey(code) || code == key::kLineStart || code == key::kLineEnd || isPrintable;
}

// Qt tells only of a change of the selection, but a click on the item already chosen picks it
// too: the dialog that shows it may then move the focus on.
class ChoiceList : public QListWidget {
public:
    using QListWidget::QListWidget;

    // Whether the left-button press being handled left the selection as it was.
    bool PressKeptSelection() const { return pressKeptSelection_; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Set before the base class handles the press, since that is what calls selectionChanged,
        // which clears it again. A click on the chosen row leaves it true; a click on another row
        // ends with it false. Other buttons never set it.
        pressKeptSelection_ = event->button() == Qt::LeftButton;
        QListWidget::mousePressEvent(event);
    }
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override {
        pressKeptSelection_ = false;
        QListWidget::selectionChanged(selected, deselected);
    }

private:
    bool pressKeptSelection_ = false;
};

// The item list is inherited privately, so callers reach it through Items(). Changes made through
// it block the list's signals: only what the user does is reported.
class ListControl : public QtControl, private ItemList {
public:
    ListControl(QtWindow& window, const ControlSpec& spec)
        : QtControl(window, spec), list_(new ChoiceList(ParentWidget())) {
        Adopt(list_);
        list_->setUniformItemSizes(true);
        list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Read-only wins over multiple choice: such a list lets nothing be selected, whatever else
        // the spec asks for.
        list_->setSelectionMode(spec.readOnly         ? QListWidget::NoSelection
                                : spec.multipleChoice ? QListWidget::ExtendedSelection
                                                      : QListWidget::SingleSelection);
        QObject::connect(list_, &QListWidget::itemSelectionChanged, Context(),
                         [this] { Report(ControlAction::Selected); });
        // Qt emits this after the press has set the selection; a changed one was reported.
        QObject::connect(list_, &QListWidget::pressed, Context(), [this](const QModelIndex& index) {
            // The report of a changed selection runs before this and may have removed the row, so
            // the item can be null. In a read-only list the press keeps the selection too, but the
            // item is not selected and nothing is reported.
            const QListWidgetItem* item = list_->item(index.row());
            if (list_->PressKeptSelection() && item && item->isSelected())
                Report(ControlAction::Selected);
        });
        QObject::connect(list_, &QListWidget::doubleClicked, Context(),
                         [this] { Report(ControlAction::DoubleClicked); });
    }

    ItemList* Items() override { return this; }
    bool WantsKey(int key) const override { return IsListKey(key); }

private:
    int Count() const override { return list_->count(); }
    std::string Item(int index) const override {
        const QListWidgetItem* item = list_->item(index);
        return item ? TextFromQt(item->text()) : std::string();
    }
    void Insert(int index, std::string_view text) override {
        const QSignalBlocker quiet(list_);
        // An index outside the list appends: with 3 items, both -1 and 7 insert at 3.
        list_->insertItem(index < 0 || index > Count() ? Count() : index, TextToQt(text));
    }
    void Remove(int index) override {
        const QSignalBlocker quiet(list_);
        // Qt would pass the selection on to a neighbour.
        if (index == list_->currentRow()) list_->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        // takeItem hands over ownership, so the item must be deleted here; for a bad index it
        // gives null, and deleting that does nothing.
        delete list_->takeItem(index);
    }
    void Clear() override {
        const QSignalBlocker quiet(list_);
        list_->clear();
    }
    bool IsSelected(int index) const override {
        const QListWidgetItem* item = list_->item(index);
        return item && item->isSelected();
    }
    void SetSelected(int index, bool selected) override {
        QListWidgetItem* item = list_->item(index);
        if (!item) return;
        const QSignalBlocker quiet(list_);
        item->setSelected(selected);
        if (!selected) return;
        // Makes the item the one from which the arrow keys go on. NoUpdate leaves the selection as
        // just set; the default would drop the other chosen items of a multiple-choice list.
        list_->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        list_->scrollToItem(item);
    }
    int FirstSelected() const override {
        int first = -1;
        // Qt promises no order for the selected rows, so the smallest is sought: 7, 2 and 5 give
        // 2. With nothing selected the result stays -1.
        for (const QModelIndex& index : list_->selectionModel()->selectedIndexes()) {
            if (first < 0 || index.row() < first) first = index.row();
        }
        return first;
    }

    ChoiceList* list_;
};

class DropDownControl : public QtControl, private ItemList {
public:
    DropDownControl(QtWindow& window, const ControlSpec& spec)
        : QtControl(window, spec), box_(new QComboBox(ParentWidget())) {
        Adopt(box_);
        box_->setMaxVisibleItems(kDropDownRows);
        // Qt emits this only for a choice by the user, not for setCurrentIndex, so SetSelected
        // reports nothing. In an editable box the choice replaces the text, hence the other
        // action.
        QObject::connect(box_, &QComboBox::activated, Context(), [this] {
            Report(box_->isEditable() ? ControlAction::TextChanged : ControlAction::Selected);
        });
        // A box that is not editable has no line edit, so the rest must not run for it.
        if (spec.kind != ControlKind::EditableDropDown) return;
        box_->setEditable(true);
        // Otherwise Enter would add the typed text to the items.
        box_->setInsertPolicy(QComboBox::NoInsert);
        box_->setCompleter(nullptr);
        // textEdited, unlike textChanged, stays silent when SetText changes the text.
        QObject::connect(box_->lineEdit(), &QLineEdit::textEdited, Context(),
                         [this] { Report(ControlAction::TextChanged); });
    }

    std::string Text() const override { return TextFromQt(box_->currentText()); }
    // Qt ignores this for a box that is not editable.
    void SetText(std::string_view text) override { box_->setEditText(TextToQt(text)); }
    void SelectText(int first, int last) override {
        if (box_->isEditable()) SelectRange(*box_->lineEdit(), first, last);
    }
    ItemList* Items() override { return this; }
    bool WantsKey(int key) const override {
        return box_->isEditable() ? IsRowKey(key) || IsTextEditingKey(key) : IsListKey(key);
    }

private:
    int Count() const override { return box_->count(); }
    std::string Item(int index) const override { return TextFromQt(box_->itemText(index)); }
    void Insert(int index, std::string_view text) override {
        // Qt chooses the first item put into an empty box. With "abc" typed and nothing chosen,
        // the box must still show "abc" and have no choice afterwards.
        KeepingChoice(box_->currentIndex() < 0, [&] {
            box_->insertItem(index < 0 || index > Count() ? Count() : index, TextToQt(text));
        });
    }
    void Remove(int index) override {
        // Whether the item is the chosen one is settled before the removal, when the index still
        // means that item. If another goes, Qt keeps the choice and adjusts its index: removing
        // item 0 while 2 is chosen leaves 1.
        KeepingChoice(IsSelected(index), [&] { box_->removeItem(index); });
    }
    void Clear() override {
        KeepingChoice(true, [&] { box_->clear(); });
    }
    bool IsSelected(int index) const override {
        // Without the first test, -1 would count as selected whenever nothing is chosen.
        return index >= 0 && index == box_->currentIndex();
    }
    void SetSelected(int index, bool selected) override {
        if (selected && index >= 0 && index < Count()) box_->setCurrentIndex(index);
        // Deselecting an item that is not the chosen one leaves the choice alone.
        if (!selected && IsSelected(index)) box_->setCurrentIndex(-1);
    }
    int FirstSelected() const override { return box_->currentIndex(); }

    // Qt would choose an item by itself, and overwrite what was typed.
    template <typename Change>
    void KeepingChoice(bool endsWithoutChoice, Change change) {
        // Must be read before the change, which may overwrite it. It is put back last because
        // dropping the choice empties the edit line.
        const QString typed = box_->currentText();
        change();
        if (!endsWithoutChoice) return;
        box_->setCurrentIndex(-1);
        box_->setEditText(typed);
    }

    QComboBox* box_;
};

}  // namespace

// Null for a kind that is neither a list box nor a drop-down.
std::unique_ptr<QtControl> CreateListControl(QtWindow& window, const ControlSpec& spec) {
    switch (spec.kind) {
        case ControlKind::ListBox: return std::make_unique<ListControl>(window, spec);
        case ControlKind::DropDown:
        case ControlKind::EditableDropDown: return std::make_unique<DropDownControl>(window, spec);
        default: return nullptr;
    }
}

}  // namespace platform
