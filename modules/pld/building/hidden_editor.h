// An unseen symbol editor, which draws a part from lists of pin names.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "modules/clients/symboleditor_interface.h"

namespace pld {

// In the editor's notation: "A(1) ~B(2)".
struct SideLists {
    std::string left{};
    std::string right{};
    std::string top{};
    std::string bottom{};
};

// After a failure it does nothing more, and TakeType answers null.
class HiddenEditor {
public:
    HiddenEditor(std::string_view partName, const SideLists& sides, bool showName);
    ~HiddenEditor();
    HiddenEditor(const HiddenEditor&) = delete;
    HiddenEditor& operator=(const HiddenEditor&) = delete;

    void SetAttribute(std::string_view field, std::string_view value);
    // A name that no pin has changes nothing.
    void SetPinType(std::string_view pinName, PinType type);
    std::unique_ptr<DevTypeRec> TakeType();

private:
    TDEVICEEDITREC* editor_;
    bool sound_;
};

}  // namespace pld
