/*
 * Turns a read error into a sentence about the file; related errors share one text, and those
 * without a text of their own get a general one.
 */
#include "modules/drawing/files/read_codes.h"

#include "modules/drawing/files/circuit_reader.h"

namespace drawing {

// The sentences have no closing period. None gives an empty string, so a caller can tell it from a
// failure.
std::string ReadErrorCause(ReadError error) {
    using enum ReadError;
    switch (error) {
        case None: return {};
        case BadCharacter: return "The file holds a character that does not belong in a design";
        case EndOfData: return "The file ends in the middle of an item";
        case UnknownKind: return "The file is a design of a kind that this version cannot read";
        case NoVersion:
        case NotACircuitFile: return "The file is not a design";
        case TooManyPinCounts:
        case BadPinCount: return "A part in the file has an impossible number of pins";
        case TooManyPins: return "A device in the file has more pins than its part";
        case NoSuchBusMember:
        case BadBusMember: return "A bus in the file has a member that it cannot have";
        case NoSuchMaster: return "A part in the file is a copy of a part that the file lacks";
        case DeviceWithoutType: return "A device in the file does not say which part it is";
        // Built from the constant that the readers test against, so the message follows when the
        // limit changes.
        case NestedTooDeeply:
            return "Its sub-circuits are nested more than " + std::to_string(kMaxHierarchyDepth) +
                   " levels deep";
        // AdmitDevice raises this both for a type placed directly in itself and for one that comes
        // back through other types.
        case TypeContainsItself: return "A sub-circuit in the file contains itself";
        case RepeatedDeviceNumber: return "Two devices in the file have the same number";
        case TooManyInstances: return "Its sub-circuits are used more often than can be held";
        case RepeatedCircuit: return "The file holds a second circuit where one belongs";
        case NoPortConnectors: return "The ports of the sub-circuit could not be made";
        case NotConverted: return "The design of the older version could not be converted";
        case BadDataBlock:
        case PictureWithoutBlock:
        case BadPrinterRecord: return "A block of data in the file is damaged";
        // Also takes codes such as BadGroupLink and BadFrameCount. A newly added error lands here
        // without notice until it gets a case.
        default: return "The file is damaged";
    }
}

}  // namespace drawing
