// A pin on the canvas: a stub that runs from the body, its inner end, to where a signal connects.
// Its name, number and type are those of its entry in the pin list.
#pragma once

#include <memory>
#include <string_view>

#include "framework/drawing/font.h"
#include "modules/clients/design_codes.h"
#include "modules/symboleditor/shapes/shape.h"

namespace symboleditor {

struct PinEntry;

enum class PinFamily {
    Plain,
    Inverted,  // A bubble of one grid step lies between the inner end and the body.
    Bus,       // Thick, and without a number.
};

struct PinForm {
    PinFamily family = PinFamily::Plain;
    Orientation side = Orientation::West;  // What is no side counts as West.

    // The length of a new pin, in grid steps.
    int UsualSteps() const { return family == PinFamily::Inverted ? 1 : 2; }
    // That distance in the direction of the stub.
    LPNT Outwards(int32_t distance) const;
    LRCT BubbleAt(LPNT innerEnd) const;
    // A stroke across the pin where the edge of the body belongs, `reach` to either side.
    void DrawBodyMark(WinWindow& window, LPNT innerEnd, int32_t reach) const;

    friend bool operator==(PinForm, PinForm) = default;
};

inline constexpr int kBusPenWidth = 3;

class TPinShape final : public TGShape {
public:
    static constexpr ShapeKind kKind = ShapeKind::Pin;

    TPinShape(PinForm form, LPNT innerEnd, int steps, const WINTOOL& tool, WinFont numberFont);
    ~TPinShape() override;

    PinForm Form() const { return form_; }
    Orientation Side() const { return form_.side; }
    bool IsInverted() const { return form_.family == PinFamily::Inverted; }
    bool IsBus() const { return form_.family == PinFamily::Bus; }
    LPNT InnerEnd() const { return frame_.TopLeft(); }
    LPNT OuterEnd() const { return InnerEnd() + form_.Outwards(Length()); }
    int Steps() const { return steps_; }
    int32_t Length() const { return steps_ * kGridStep; }
    // The entry that has this shape, or had it last; null if that is gone.
    PinEntry* Entry() const;
    // Links both ways, and repaints the number. A shape that is destroyed leaves its entry
    // unplaced.
    void SetEntry(PinEntry& entry);

    // On a canvas, use SymbolDrawing's SetPinLength and RefreshPin, which also repaint.
    void SetLength(int steps);
    void UpdateNumberRect(WinWindow& window);
    // Where the number is written; empty when the pin shows none.
    const LRCT& NumberRect() const { return numberRect_; }

    ShapeKind Kind() const override { return kKind; }
    // The copy remembers the same entry. That of a bus has the usual length.
    std::unique_ptr<TGShape> Clone() const override;
    void RestoreFrom(TGShape& snapshot) override;
    LRCT Bounds() const override;
    LRCT DrawnRect(const WinWindow& window) const override;
    LRCT InvalidRect(const WinWindow& window) const override;
    std::optional<LRCT> ExportRect(const WinWindow& window) const override;
    bool HitTest(const WinWindow& window, LPNT point) const override;
    void Offset(LPNT by) override;
    void Transform(const SizeChange&) override {}
    void DrawHandles(WinWindow& window) const override;

private:
    struct NumberPlace {
        LPNT at;
        EUTLANCHOR anchor;
    };

    TPinShape(const TPinShape&) = default;
    void DrawFigure(WinWindow& window, DrawPurpose purpose) const override;
    std::vector<Handle> Handles() const override { return {}; }
    LRCT BoundsWithBubble() const;
    NumberPlace NumberAnchor() const;
    std::string_view Number() const;
    void DrawNumber(WinWindow& window) const;
    void DrawStub(WinWindow& window) const;

    PinForm form_;
    int steps_ = 0;
    WinFont numberFont_;
    LRCT numberRect_;
    std::weak_ptr<PinEntry> entry_;
};

}  // namespace symboleditor
