// What gives a signal its name: naming pins, page connectors, buses, or the automatic numbering.
#pragma once

#include <string>
#include <string_view>

#include "modules/clients/records.h"

namespace drawing {

// The record's own name; empty for none.
std::string SignalName(const SignalRec& signal);

// A power pin, or a pin of a signal connector: it imposes its own name on its signal.
bool IsNamingPin(const PinRec& pin);
// A pin that stands for one member of a bus.
bool IsBusMemberPin(const PinRec& pin);
bool SignalHasBusPin(const SignalRec& signal);

// As a selector of HasPageConnector: the record alone, and only connectors that show their name.
inline constexpr int kShownConnector = -3;
// Looks at the records of the group on a page (0 is the signal's own), or by the selectors
// kWholeGroup, kRecordAlone and kShownConnector.
bool HasPageConnector(const SignalRec& signal, int selector);

// The name is shown, or given by a pin or by a page connector that shows it. Only such names
// connect signals outside a bus.
bool HasFixedName(const SignalRec& signal);

// Derives the name again. A naming pin overrules `name`, which only a signal with a bus pin or a
// page connector takes; other signals get an automatic name if the design asks for that. With
// `removeHidden`, a hidden name that nothing accounts for goes.
void NameSignal(CircuitRec& circuit, SignalRec& signal, std::string_view name = {},
                bool removeHidden = false);

}  // namespace drawing
