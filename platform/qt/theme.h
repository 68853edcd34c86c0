// The program's looks, which are the same on every desktop.
#pragma once

#include <QFont>

namespace platform {

void ApplyTheme();

QFont ControlFont();

}  // namespace platform
