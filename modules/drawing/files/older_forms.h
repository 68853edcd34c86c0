// What a file of the older edition says of a circuit, device or signal, kept until it is converted.
#pragma once

#include <string>
#include <vector>

#include "modules/clients/owned.h"
#include "modules/clients/record.h"
#include "modules/drawing/files/form_reader.h"

namespace drawing {

struct TQXConvRec {
    // A sub-circuit is a group of hidden devices beside the one that stands for it.
    int32_t firstMemberNumber = 0;
    int32_t nextMemberNumber = 0;
    DeviceRec* firstMember = nullptr;
    DeviceRec* nextMember = nullptr;

    std::string attributeText;  // As "pkg=DIP14;value=10k".
    int shownCount = 0;         // Of its characters.
    std::string name;
    std::vector<LPNT> namePlaces;
};

// Made on first use.
TQXConvRec& ConversionOf(Owned<TQXConvRec>& record);

// These read the rest of their form; in any other edition it is an error.
void ReadOlderText(FormReader& in, Owned<TQXConvRec>& record, ReadError misplaced);
void ReadOlderLabel(FormReader& in, Owned<TQXConvRec>& record, ReadError misplaced);
void ReadOlderPoints(FormReader& in, Owned<TQXConvRec>& record);
void ReadOlderMember(FormReader& in, Form form, Owned<TQXConvRec>& record);

}  // namespace drawing
