// What the dialogs that make a PROM and a RAM share: a size, a name and a library.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modules/pld/building/part_saving.h"
#include "modules/pld/dialogs/modal_dialog.h"
#include "modules/pld/memory/bit_planes.h"

namespace pld {

class MemoryDialog : public ModalDialog {
protected:
    struct Layout {
        int definition;
        int addressLinesField;
        int outputsField;
        int nameField;
        int libraryList;
        int maxOutputs;
    };
    struct Entries {
        MemorySize size;
        std::string name;

        bool HasSize() const { return size.addressLines > 0 && size.outputs > 0; }
        bool IsComplete() const { return HasSize() && !name.empty(); }
    };

    explicit MemoryDialog(const Layout& layout);

    const Entries& Committed() const { return entries_; }

    // Shows all but the three fields, as for these entries, which may still be being typed.
    virtual void ShowState(const Entries& entries) = 0;
    // A control of the derived dialog's own was worked.
    virtual void OnOption(int id) = 0;
    virtual void OnSizeChanged() {}
    // Null when it cannot, after telling the user why.
    virtual std::unique_ptr<DevTypeRec> BuildType() = 0;

private:
    bool Prepare() final;
    void OnControl(int id, const ControlInfo& info) final;
    void OnTab() final { Commit(); }

    // A field that holds no valid value gives the committed one.
    Entries Typed() const;
    void Commit();
    void BuildAndSave();

    Layout layout_;
    Entries entries_;
    std::vector<OpenLibrary> libraries_;
};

}  // namespace pld
