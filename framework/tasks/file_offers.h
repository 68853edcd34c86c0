// Files from the command line, from a second start and from drops, on their way to the modules.
#pragma once

#include <span>
#include <string>

// Brings the program to the front and offers the files. During start-up, or while something else is
// under way, they wait their turn.
void TskFilesArrived(std::span<const std::string> paths);

// Offers each waiting file to every started module.
void TskWaitingFilesOffer();
