// The field table of a design: building it, and carrying fields from one design to another.
#pragma once

#include <memory>
#include <string_view>

#include "modules/clients/attribute_records.h"

namespace drawing {

// Adds a declaration such as "Vendor/32DY&" to those that every new design receives.
void AttrAddFieldSpec(std::string_view declaration);

// Defines the field unless the design has it, and gives the design the default value if there is
// one. False if the declaration has no name.
bool AttrParseFieldSpec(CircuitRec& design, std::string_view declaration,
                        std::string_view defaultValue = {});

// Replaces the design's table by one with the standard fields and the settings' extra ones.
bool AttrBuildDesignTable(CircuitRec& design);

// Gives a sub-circuit a copy of its design's table, with only the fields that it uses left live.
bool AttrMakeCircuitTable(CircuitRec& circuit);

// Makes the table that `destination` itself holds know every field of the one that `source` itself
// holds, and renumbers the entries of the source's objects to match.
bool AttrMergeTable(CircuitRec& source, CircuitRec& destination, bool checkOnly = false);

// Adds the current design's fields that have any flag of the mask, under their numbers.
void AttrBuildFieldList(std::unique_ptr<FieldTable>& table, AttrFlags mask);

}  // namespace drawing
