// The resources of a module, by id. A null module stands for the core library. A module that failed
// its start-up has none. Whatever is missing comes back empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/resources/definitions.h"

class TskVornModule;

// Reads the resource image, which windows and menus come from, and keeps it with the module. Call
// it once the module has its handle.
bool TskResImageLoad(TskVornModule* module);
void TskResImageFree(TskVornModule* module);

std::optional<MenuDefinition> TskResMenu(TskVornModule* module, int id);

// Every rectangle is in pixels.
WindowDefinition TskResWinDef(TskVornModule* module, int id);

std::string TskResString(TskVornModule* module, int id);

// Sketch texts, which the platform layer draws. They last as long as the process.
std::string_view TskResIcon(TskVornModule* module, int id);
std::string_view TskResCursor(TskVornModule* module, int id);
std::string_view TskResBitmap(TskVornModule* module, int id);

// A picture in Macintosh byte order.
std::string_view TskResPicture(TskVornModule* module, int id);
