// Errors are recorded where they happen and reported from the idle work, when no operation is half
// done. One is pending at a time and the first wins, because later ones are usually its
// consequences.
#pragma once

#include <cstdint>

class TskVornModule;

// Apart from these two, the meaning of a number belongs to the module that sets it.
using ErrorNumber = int32_t;
constexpr ErrorNumber kErrLowMemory = -1;
constexpr ErrorNumber kErrOutOfMemory = -2;

struct ErrorRecord {
    TskVornModule* module = nullptr;
    ErrorNumber number = 0;
    int32_t location = 0;             // Chosen by the caller to say where the error arose.
    const void* reference = nullptr;  // Only ever shown as a number.
    bool pending = false;             // False once it has been reported.
};

// Both answer whether an error was pending already; only ERROVERRIDE then replaces it.
bool ERRSET(TskVornModule* module, ErrorNumber number, int32_t location,
            const void* reference = nullptr);
bool ERROVERRIDE(TskVornModule* module, ErrorNumber number, int32_t location,
                 const void* reference = nullptr);
// Reports at once and leaves the pending error as it is.
void ERRIMMEDIATE(TskVornModule* module, ErrorNumber number, int32_t location,
                  const void* reference = nullptr);
// Records kErrOutOfMemory, and answers true, when the pointer is null.
bool ERRIFNULL(TskVornModule* module, const void* pointer, int32_t location,
               const void* reference = nullptr);

// The error that is being reported, or else the one recorded last.
ErrorRecord ERRGET();
// Offers the pending error to its module's handler, then shows a standard alert. Does nothing
// during another report. True when an error was pending.
bool ERRREPORT();
// Drops the pending error unreported, for when its module is about to go.
void ErrDiscard();
