// "PLD Synthesizer": makes a part from a programmable-logic compiler's output.
#pragma once

#include <optional>
#include <vector>

#include "modules/pld/building/part_saving.h"
#include "modules/pld/compiler_output/pld_description.h"
#include "modules/pld/dialogs/modal_dialog.h"

namespace pld {

class TPLADLOG : public ModalDialog {
public:
    TPLADLOG();

private:
    bool Prepare() override;
    void OnControl(int id, const ControlInfo& info) override;
    void OnTab() override { Refresh(); }

    void Refresh();
    void EnableBuilding();
    // False if the control is no field.
    bool TakeField(int id);
    void TakeOption(int id);
    void Browse();
    void Build(std::optional<LibPartId> primitives);
    std::optional<LibPartId> ChosenLibrary(int list) const;

    std::optional<tPLD> pld_;
    std::vector<OpenLibrary> libraries_;
};

}  // namespace pld
