/*
 * Sets only the font fact; the others keep their defaults.
 */
#include "platform/system_facts.h"

#include "platform/font.h"

namespace platform {

SystemFacts GetSystemFacts() { return {.scalableFonts = HasScalableFonts()}; }

}  // namespace platform
