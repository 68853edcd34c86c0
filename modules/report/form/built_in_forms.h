// The reports that need no form file.
#pragma once

#include <string>

namespace report {

struct ReportContext;

enum class ReportType { Signals, Devices, Types, CommercialSpice, BerkeleySpice };
enum class Separator { Blank, Tab, Columns };

struct GeneratorChoice {
    ReportType type = ReportType::Signals;
    Separator separator = Separator::Blank;
    bool includeNullSignals = true;
    bool combinePins = false;
    int lineWidth = 255;
    int linesPerPage = 50;

    bool IsSpice() const { return type >= ReportType::CommercialSpice; }
};

// Puts the choice into the context, and gives the form to run with it.
std::string PrepareBuiltInForm(const GeneratorChoice& choice, ReportContext& context);

}  // namespace report
