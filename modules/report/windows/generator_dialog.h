// Asks which built-in report is wanted, or sends the user on to a form file.
#pragma once

#include "framework/windows/win_window.h"
#include "modules/report/form/built_in_forms.h"

namespace report {

class TQXReportDialog : public WinWindow {
public:
    enum class Outcome { Cancelled, BuiltIn, FormFile };

    explicit TQXReportDialog(TskVornModule& module)
        : WinWindow(&module, nullptr, EWINLAYER::Modal, EWINNAVIGATE::All) {}

    Outcome Run();
    const GeneratorChoice& Choice() const { return choice_; }

    void WINCONTROL(int id, const ControlInfo& info) override;

private:
    void UpdateControls();
    struct NumberField {
        int id;
        int least;
        int complaint;  // The string that says what the field takes.
    };
    bool ReadNumber(const NumberField& field, int& number);
    void End(Outcome outcome);

    GeneratorChoice choice_;
    Outcome outcome_ = Outcome::Cancelled;
};

}  // namespace report
