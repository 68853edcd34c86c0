/*
 * Lets the user choose what a part stands for, and applies that choice to the editor's record when
 * Done is pressed. Until then the choice lives in the dialog: the checked configuration, the
 * primitive, the chosen open design and any external design opened to read its ports. Done turns
 * these into a `PartType`, and `Apply` replaces the part's function, circuit, ports and pins from
 * it. If the new type cannot be made, that replacement is left out as a whole, while the
 * restriction boxes are stored either way.
 */
#include "modules/symboleditor/part/type_dialog.h"

#include <algorithm>
#include <utility>

#include "core/paths/file_path.h"
#include "core/strings/bounded_string.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/part/attribute_commands.h"
#include "modules/symboleditor/part/modal_dialog.h"
#include "modules/symboleditor/part/opened_design.h"
#include "modules/symboleditor/part/primitive_types.h"
#include "modules/symboleditor/part/select_internal_dialog.h"
#include "modules/symboleditor/pins/pin_merge.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

constexpr std::string_view kRestrictField = "Restrict";
constexpr int kRestrictOpening = 4;

// Each box stands for one bit of the number kept in the Restrict attribute. A stored 5, for
// example, is 4 + 1 and ticks the first and last boxes.
constexpr struct {
    int id;
    int bit;
} kRestrictBoxes[] = {
    {res::kTypeNoOpening, kRestrictOpening},
    {res::kTypeRestrictSp, 2},
    {res::kTypeRestrictSr, 1},
};

// What the chosen configuration makes of the part.
struct PartType {
    Function function = Function::SubCircuit;
    Owned<InternalFileSpec> internalDesign = {};
    std::optional<Ports> ports = {};  // To be imported.
};

// The shapes are deleted first, as they are reached through the list that is then dropped. The
// deletions are recorded for undo under a command of their own.
void DeleteAllPins(TDEVICEEDITREC& part) {
    SymbolDrawing& drawing = part.canvas->Drawing();
    drawing.NewCommand();
    for (const auto& pin : part.pins.Entries()) {
        if (pin->shape) drawing.DeleteWithUndo(*pin->shape);
    }
    part.pins.DetachList();
}

// Reads `part.ports`, which must therefore be set beforehand. The old list is detached, merged
// with the pins made from the ports, and the result goes back into the emptied list.
void ImportPorts(TDEVICEEDITREC& part) {
    part.pins.Append(MergePinChains(part.pins.DetachList(), PinsForPorts(part.ports)).pins);
}

class TTypeDialog final : public ModalDialog {
public:
    explicit TTypeDialog(TDEVICEEDITREC& part) : part_(part) {}

    void WinCreateDone() override;
    void WINCONTROL(int id, const ControlInfo& info) override;

private:
    int InitialState() const;
    void ListPrimitives();
    void ShowState();
    void SetMessage(std::string_view text);

    void ChooseConfiguration(int state);
    void ChoosePrimitive();

    std::optional<PartType> ChosenType();
    std::optional<PartType> MakeMemoryCircuitBlock();
    void Apply(PartType type);
    void Done();

    TDEVICEEDITREC& part_;
    int state_ = res::kTypeNoCircuit;  // The checked configuration button.
    bool changed_ = false;
    Function primitive_ = Function::Not;
    Function customFunction_ = Function::Not;
    CircuitRec* chosenDesign_ = nullptr;
    OpenedDesign externalDesign_;
};

// The function is tested before the circuit, since only a subcircuit can have one here. The two
// configurations that merely import ports leave neither a stored circuit nor an external
// reference, so such a part opens as having no circuit.
int TTypeDialog::InitialState() const {
    if (part_.function == Function::Symbol) return res::kTypeSymbolOnly;
    if (part_.function == Function::Vorn) return res::kTypeModel;
    if (part_.function != Function::SubCircuit) return res::kTypePrimitive;
    if (part_.internalDesign) return res::kTypeStoreCircuit;
    FilePath path;
    const bool external = SxmAttrGetExtCctRef(part_.attributes, path) == ExtCctRef::Found;
    return external ? res::kTypeExternal : res::kTypeNoCircuit;
}

void TTypeDialog::WinCreateDone() {
    state_ = InitialState();
    ListPrimitives();
    const int restrictions = StrToLong(PartAttribute(part_, kRestrictField));
    for (const auto& [id, bit] : kRestrictBoxes) CtlCheckedSet(id, (restrictions & bit) != 0);
    ShowState();
}

void TTypeDialog::ListPrimitives() {
    const auto types = PrimitiveTypes();
    for (const PrimitiveType& type : types) {
        CTLLISTITEMADD(res::kTypePrimitives, kListEnd, type.name);
    }
    CTLLISTITEMADD(res::kTypePrimitives, kListEnd, "Other...");

    // Relies on `state_` being set already. For any other kind of part, `primitive_` keeps its
    // default and that row is preselected.
    if (state_ == res::kTypePrimitive) primitive_ = part_.function;
    const auto found = std::find_if(types.begin(), types.end(),
                                    [&](const auto& type) { return type.function == primitive_; });
    if (found == types.end()) customFunction_ = primitive_;
    // A function that is not listed gives an index equal to the number of types, which is the row
    // of "Other...": with 12 types, rows 0 to 11 are theirs and row 12 is that one.
    CTLLISTITEMSELECTEDSET(res::kTypePrimitives, static_cast<int>(found - types.begin()));
}

void TTypeDialog::ShowState() {
    const bool subCircuit = state_ != res::kTypeSymbolOnly && state_ != res::kTypePrimitive &&
                            state_ != res::kTypeModel;
    const bool hasPorts = subCircuit && state_ != res::kTypeNoCircuit;
    CTLRADIOSET(state_);
    CtlVisibleSet(res::kTypePrimitives, state_ == res::kTypePrimitive);
    CtlEnabledSet(res::kTypeDeletePins, hasPorts);
    // Cleared as well as disabled, because `Apply` reads the box whenever ports are imported.
    if (!hasPorts) CTLCHECKBOXCLEAR(res::kTypeDeletePins);
    for (const auto& [id, bit] : kRestrictBoxes) {
        CtlEnabledSet(id, subCircuit);
        // Outside the subcircuit configurations the boxes are fixed: a model has just the opening
        // bit, so 4 is stored, and a primitive or symbol has none, so 0 is stored.
        if (!subCircuit) CtlCheckedSet(id, state_ == res::kTypeModel && bit == kRestrictOpening);
    }
}

void TTypeDialog::SetMessage(std::string_view text) {
    CTLTITLESET(res::kTypeMessage, text);
    // Paints the text at once, as the slow work that follows would otherwise hold it back.
    WINUPDATEDONOW();
}

void TTypeDialog::WINCONTROL(int id, const ControlInfo& info) {
    if (info.type == E_WIN_TYPE::CheckBox) {
        CTLCHECKBOXTOGGLE(id);
    } else if (info.type == E_WIN_TYPE::RadioButton) {
        ChooseConfiguration(id);
    } else if (id == res::kTypePrimitives) {
        ChoosePrimitive();
    } else if (id == res::kTypeDone) {
        Done();
    } else if (id == res::kTypeCancel) {
        Close();
    }
}

void TTypeDialog::ChooseConfiguration(int state) {
    // A part can open as a model but cannot be made one here. Left alone, it stays one, because
    // `changed_` remains false and `Apply` is not run.
    if (state == res::kTypeModel) return;
    OpenedDesign external;
    if (state == res::kTypeStoreCircuit || state == res::kTypeImportPorts) {
        CircuitRec* design = SelectOpenDesign();
        if (!design) return;
        chosenDesign_ = design;
    } else if (state == res::kTypeExternal || state == res::kTypeExternalPorts) {
        SetMessage("Reading external schematic.");
        external = OpenForPorts(nullptr);
        SetMessage("");
        if (!external) return;
    }
    // Reached only when the needed design is at hand; a cancelled choice returns earlier and keeps
    // the former configuration. For a configuration without an external design this replaces the
    // one held before with an empty value.
    externalDesign_ = std::move(external);
    state_ = state;
    changed_ = true;
    ShowState();
}

void TTypeDialog::ChoosePrimitive() {
    const auto index = CTLLISTSELECTEDFIRSTINDEX(res::kTypePrimitives);
    if (!index) return;
    // `cmp_less` compares the signed row with the unsigned count by value. Rows below the count
    // are listed types, and the one after them asks for a number.
    if (const auto types = PrimitiveTypes(); std::cmp_less(*index, types.size())) {
        primitive_ = types[static_cast<size_t>(*index)].function;
        changed_ = true;
        return;
    }
    if (const auto custom = AskForOtherType(customFunction_)) {
        customFunction_ = *custom;
        changed_ = true;
    }
    // The "Other..." row stays selected after a cancel too, so the primitive follows the last
    // custom function.
    primitive_ = customFunction_;
}

std::optional<PartType> TTypeDialog::MakeMemoryCircuitBlock() {
    SetMessage("Making memory circuit block.");
    Owned<InternalFileSpec> file = SxmSaveInternalDesign(*chosenDesign_, false);
    SetMessage("Making port interface.");
    // The ports are read from the saved copy, not from the open design. Declared after `file`, the
    // opened copy is also destroyed before it, so the block outlives its reader when only the
    // ports are wanted.
    const OpenedDesign copy = file ? OpenForPorts(*file) : nullptr;
    SetMessage("");
    if (!copy) return std::nullopt;
    PartType type{.ports = ReadPorts(copy.get())};
    // For a mere import of ports the block is dropped on return, and the part gets no circuit of
    // its own.
    if (state_ == res::kTypeStoreCircuit) type.internalDesign = std::move(file);
    return type;
}

std::optional<PartType> TTypeDialog::ChosenType() {
    switch (state_) {
        case res::kTypeStoreCircuit:
        case res::kTypeImportPorts: return MakeMemoryCircuitBlock();
        case res::kTypeExternal:
        case res::kTypeExternalPorts: return PartType{.ports = ReadPorts(externalDesign_.get())};
        case res::kTypeSymbolOnly: return PartType{.function = Function::Symbol};
        case res::kTypePrimitive: return PartType{.function = primitive_};
        default: return PartType{};
    }
}

void TTypeDialog::Apply(PartType type) {
    // The data block goes with the old function, so the comparison must come before the function
    // is overwritten.
    if (type.function != part_.function) part_.dataBlock.reset();
    part_.function = type.function;
    part_.internalDesign = std::move(type.internalDesign);
    part_.ports = type.ports.value_or(Ports());
    // Only `kTypeExternal` keeps a link to the design. `kTypeExternalPorts` passes null like the
    // rest, though its ports were read from such a design.
    SxmAttrSetExtCctRef(state_ == res::kTypeExternal ? externalDesign_.get() : nullptr,
                        part_.attributes);
    if (type.ports) {
        // Must precede the import; otherwise the old pins would be merged with the new ones.
        if (CTLCHECKBOXSTATE(res::kTypeDeletePins)) DeleteAllPins(part_);
        ImportPorts(part_);
    }
    part_.PinsEdited();
}

void TTypeDialog::Done() {
    // The part keeps its old circuit unless the new one could be made.
    if (auto type = changed_ ? ChosenType() : std::nullopt) Apply(std::move(*type));

    int restrictions = 0;
    for (const auto& [id, bit] : kRestrictBoxes) restrictions |= CTLCHECKBOXSTATE(id) ? bit : 0;
    SetDeviceAttribute(part_, kRestrictField, std::to_string(restrictions));
    // Set by Done even if no configuration was chosen, since the restrictions have just been
    // written.
    part_.partChanged = true;
    Close();
}

}  // namespace

void EditPartType(TDEVICEEDITREC& part) { TTypeDialog(part).Run(res::kTypeDialog); }

}  // namespace symboleditor
