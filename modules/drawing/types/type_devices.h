// The links between devices and their type, and giving a device a type of its own.
#pragma once

#include <string>
#include <string_view>

struct CircuitRec;
struct DevTypeRec;
struct DeviceRec;

namespace drawing {

// Puts the device at the head of its type's list, or takes it out.
void DevSetupFromType(DeviceRec& device);
void DevUnlinkFromType(DeviceRec& device);

// Moves a device to a type with the same pins; its instance circuits follow the new definition.
// The circuit names the design, and defaults to the device's.
void DevSetType(DeviceRec& device, DevTypeRec& type, CircuitRec* circuit = nullptr);

struct TypeUsers {
    std::string names;     // separated by blanks, at most 255 characters; empty when none
    bool anyOpen = false;  // one of them holds a circuit with open windows
};
// The devices of the type, or of its whole master chain, other than one.
TypeUsers TypeDeviceNames(DevTypeRec& type, const DeviceRec* except, bool wholeChain);

// Gives the device a circuit of its own in place of its instance circuit, which the new circuit
// keeps if asked.
bool DevPrepareTypeChange(DeviceRec& device, bool keepInstance);

struct UniqueTypeOptions {
    bool keepInstance = false;
    bool setMaster = false;
};
// Gives the device a copy of its type; an empty name means the old one with a numeric suffix.
bool DevMakeTypeUnique(DeviceRec& device, std::string_view name, UniqueTypeOptions options = {});
// The Make Unique command, which asks for the name.
void DevMakeUniqueCommand(DeviceRec& device);
// Gives the device its type's master back and disposes of the temporary type; false without one.
bool DevRevertToMaster(DeviceRec& device);

// A new type, not installed, that is the device's with another name; the caller disposes of it.
struct TypeFromDeviceOptions {
    bool saveInternalCircuit = false;
    bool copyAttributes = false;
};
DevTypeRec* MakeTypeFromDevice(DeviceRec& device, std::string_view name,
                               TypeFromDeviceOptions options);

}  // namespace drawing
