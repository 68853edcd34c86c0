// The pins of a part in the order in which they are saved, with their selection and their links to
// the shapes on the canvas. It needs no window.
#pragma once

#include <cstddef>
#include <functional>

#include "modules/symboleditor/pins/pin_entry.h"

namespace symboleditor {

class PinList {
public:
    // Whoever shows the list.
    class Observer {
    public:
        virtual void PinsChanged() = 0;
        virtual void RevealRow(size_t row) = 0;

    protected:
        ~Observer() = default;
    };
    void SetObserver(Observer* observer) { observer_ = observer; }
    // To be called after changing an entry in place.
    void Changed();

    const PinChain& Entries() const { return entries_; }
    bool IsInPinList(const PinEntry* entry) const;

    // Adds the entries at the end. Those with shapes must already be linked both ways.
    void Append(PinChain chain);
    // Deselects the entries and hands them over, leaving the list empty.
    PinChain DetachList();
    // Each entry's shape must be off the canvas by the time `beforeDeleting` returns.
    void DeleteSelected(const std::function<void(PinEntry&)>& beforeDeleting);

    // Shapes.

    // Makes the first selected entry the one where the search for a free entry starts.
    void RememberCursor();
    // Gives the shape to `preferred` if that is an unplaced entry of this list and of the right
    // kind; without a preferred entry, to the next such entry from the cursor on; failing that, to
    // a new entry with a default name.
    PinEntry& BindShapeToPinRec(TPinShape& shape, PinEntry* preferred, bool isBus);
    // The entry stays, as an unplaced pin.
    void UnbindShape(PinEntry& entry);

    // Selection. An entry's shape is selected and deselected with it; these calls do nothing for an
    // entry that is already as asked, so the shape may call back.

    void SelectItem(PinEntry& entry, bool scrollTo);
    void DeselectItem(PinEntry& entry);
    void DeselectAllRows();
    size_t SelectedCount() const { return selectedCount_; }
    PinEntry* FirstSelected() const;

    // What a click on a row does; any row past the last stands for the empty space below.
    void ClickRow(size_t row, bool shift, bool control);

    // Selects one entry alone and scrolls to it. The list is a ring.
    enum class Step { First, Previous, Next, Last };
    void KeySelect(Step step);

    // Order.

    enum class Place { Top, Bottom, AtFirstSelected };
    void MoveSelected(Place where);
    // Each run of selected entries moves by one row.
    void MoveSelectedUp();
    void MoveSelectedDown();

private:
    PinEntry* FindFreeEntry(PinKind kind) const;
    void SelectRangeTo(size_t row);
    void Reordered();

    PinChain entries_;
    size_t selectedCount_ = 0;
    PinRef nextPinCursor_;
    Observer* observer_ = nullptr;
};

}  // namespace symboleditor
