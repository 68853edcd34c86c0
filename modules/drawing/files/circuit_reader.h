// Reads one circuit form. Records are linked in as they come, so that after an error disposing of
// the circuit frees them all.
#pragma once

#include <optional>
#include <vector>

#include "modules/drawing/files/file_reader.h"
#include "modules/drawing/records/record_map.h"

namespace drawing {

inline constexpr int kMaxHierarchyDepth = 100;

// Only the devices of a circuit in use get instance circuits.
enum class CircuitRole { InUse, Definition, History };

class CircuitReader {
public:
    // An instance circuit gets the state of its records; any other is filled.
    CircuitReader(FileReader& file, CircuitRec& circuit, CircuitRole role)
        : file_(file), in_(file.in), circuit_(circuit), role_(role) {}

    Expansion Read();

private:
    struct PendingEvent {
        AnySignal* target = nullptr;
        int32_t deviceNumber = 0;  // From 1; 0 for none.
        int pin = 0;
        SimTime delay = 0;
        EvlValue value = EvlValue::HighZ;
    };

    // read_circuit.cpp
    void ReadItem(Form form);
    void ReadCircuitFlags();
    void ReadUndoRecord(bool redo);
    PendingEvent ReadEvent();
    void PostEvents();
    void Complete();
    void PlaceOnExistingPages();
    void RestoreSignalOrder();
    void GiveTokens();
    AnyDevice* FindDevice(int32_t number) const;

    // read_devices.cpp
    struct DeviceContents;
    void ReadDevice();
    bool ReadDeviceState(Form form, AnyDevice& device, DeviceContents& contents);
    bool AdmitDevice(int32_t number, const FileType& type);
    void FinishDevice(AnyDevice& device, int32_t number, DeviceContents& contents);
    void ReadSubCircuit(AnyDevice& device);
    void ReadInstanceDevice();
    void ReadInstancePin(InstanceDeviceRec& device);
    void LinkOlderGroups();

    // read_signals.cpp
    SignalRec& NewNet();
    void ReadSignal();
    void ReadInstanceSignal();
    void ReadBus();
    void ReadBusMembers(SignalRec& bus);
    void ReadNameGroup(SignalRec& head);
    void ReadSignalPiece(SignalRec& signal);
    void ReadWire(SignalRec& signal);
    void ReadPin(SignalRec& signal);

    FileReader& file_;
    FormReader& in_;
    CircuitRec& circuit_;
    const CircuitRole role_;
    Expansion expansion_;
    // By their numbers in the file, which count from 1.
    RecordMap<int32_t, DeviceRec> devices_;
    RecordMap<int32_t, SignalRec> signals_;
    std::vector<PendingEvent> events_;
    MiscTextRec* lastText_ = nullptr;
};

// These read the rest of their form.
void ReadSettings(FormReader& in, CircuitRec& circuit);
void ReadEnvironment(FormReader& in, CircuitRec& circuit);
void ReadPrinter(FormReader& in, CircuitRec& circuit);
void ReadMiscText(FormReader& in, MiscTextRec& text);

// Computes the frames of the texts, pins and devices of a circuit, which files do not hold.
void MeasureObjects(CircuitRec& circuit);

}  // namespace drawing
