// Get Info for a row: a signal's value, or a group's name and the order of its members.
#pragma once

namespace timing {

class TimingParent;
struct TDISPSIG;

void ShowSignalInfo(TimingParent& window, TDISPSIG& row);

}  // namespace timing
