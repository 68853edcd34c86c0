// Asking the user for files and folders. All are modal; on cancel they answer false, or nothing,
// and leave their arguments alone.
//
// A filter is a list of triples "name;extension;unused", such as "Text Files;txt;txt"; "All Files"
// is always added. The path that goes in gives the folder to start in and the name to suggest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

bool DLGFILEOPEN(std::string& path, std::string_view title, std::string_view filter = {});

// Asks before replacing a file.
bool DLGFILESAVEAS(std::string& path, std::string_view title, std::string_view filter = {});

// The full paths of the chosen files.
std::vector<std::string> DLGFILEOPENMULTIPLE(std::string_view initialPath, std::string_view title,
                                             std::string_view filter = {});

bool DLGDIROPEN(std::string& directory, std::string_view title);
