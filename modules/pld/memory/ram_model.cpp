/*
 * Evaluates a RAM each time the simulator calls its model. The type block yields the options, the
 * device gets contents if it has none that fit, and a short-lived RamEvaluation compares the
 * control pins before and now. From that it decides whether to store a word and what to drive.
 * Storing comes before driving, so that outputs which show the memory show the new word. Only the
 * contents outlast the call.
 */
#include "modules/pld/memory/ram_model.h"

#include "core/containers/ram_array.h"
#include "framework/dialogs/message_box.h"
#include "modules/pld/blocks/modelled_device.h"
#include "modules/pld/memory/prom_model.h"
#include "modules/pld/memory/ram_blocks.h"

namespace pld {
namespace {

enum class Moment { Before, Now };
// WriteThrough shows the data inputs during a write; Released is high impedance.
enum class OutputState { Low, Read, WriteThrough, Released, Undetermined };
// The last two tell which signal is in doubt: the chip enables, or /WE.
enum class WriteState { None, Write, SelectUndetermined, EnableUndetermined };

// What the control pins ask for at one moment. Two equal ones mean that no change of those pins
// matters.
struct Control {
    OutputState output;
    WriteState write;

    friend bool operator==(Control, Control) = default;
};

template <typename ValueOfBit>
void DriveData(AnyDevice& device, ValueOfBit valueOfBit) {
    const DevTypeRec& type = device.Type();
    for (int bit = 0; bit < type.outputCount; ++bit) {
        EvlSetUpPinEvent(&device, type.inputCount + 1 + bit, kEvlFirstDelay, valueOfBit(bit));
    }
}

// One evaluation. Nothing is kept between two: changes show in the pins' old and new values.
class RamEvaluation {
public:
    // The device must already have contents, as the view is taken from them here. Data changes
    // count only while a write is possible. With common I/O the data pins are also the outputs, so
    // a word that the RAM itself drives while reading is not taken for new input.
    RamEvaluation(AnyDevice& device, const RamType& type)
        : device_(device),
          type_(type),
          inputs_(device.Type().inputCount),
          contents_(device.model->Bytes(), type.StoredSize()),
          forced_((device.state->work & kMarkedWork) != 0),
          before_(ControlAt(Moment::Before)),
          now_(ControlAt(Moment::Now)),
          addressChanged_(AnyChanged(1, type.size.addressLines)),
          dataChanged_(now_.write != WriteState::None &&
                       AnyChanged(DataInPin(0), type.size.outputs)) {}

    // Stops early if nothing relevant changed, unless the device is marked in its state. Without a
    // determined address it neither stores nor drives anything.
    void Run() {
        if (!forced_ && !addressChanged_ && !dataChanged_ && before_ == now_) return;
        const std::optional<uint32_t> address = ReadAddress(device_, type_.size.addressLines);
        if (!address) return;
        address_ = type_.StoredAddress(*address);
        const bool written = Write();
        if (!DriveForOutputState() && written) DriveAfterWrite();
    }

private:
    EvlValue Level(int pin, Moment moment = Moment::Now) const {
        return LevelOf(moment == Moment::Now ? EvlGetObjectNewValue(&device_, pin)
                                             : EvlGetObjectOldValue(&device_, pin));
    }

    bool AnyChanged(int firstPin, int count) const {
        for (int pin = firstPin; pin < firstPin + count; ++pin) {
            if (Level(pin, Moment::Before) != Level(pin)) return true;
        }
        return false;
    }

    // With common I/O the data come in on the output pins, which follow the inputs. With 8 address
    // lines and 11 inputs, bit 0 is on pin 12 if I/O is common, and otherwise on pin 9.
    int DataInPin(int bit) const {
        return (type_.options.commonIo ? inputs_ : type_.size.addressLines) + 1 + bit;
    }
    EvlValue Stored(int bit) const {
        return contents_.Get(bit, address_).value_or(EvlValue::Unknown);
    }

    // Of active-low pins that must all be active: High if one is, else Unknown if one is.
    EvlValue Combined(int firstPin, int lastPin, Moment moment) const {
        // An empty range stays Low, so a RAM without chip enables counts as selected. An Unknown
        // does not end the search, since a later High still decides: Low, Unknown, High give High.
        EvlValue combined = EvlValue::Low;
        for (int pin = firstPin; pin <= lastPin && combined != EvlValue::High; ++pin) {
            if (const EvlValue level = Level(pin, moment); level != EvlValue::Low) combined = level;
        }
        return combined;
    }

    // Finds the control pins by counting back from the last input. With 14 inputs, two chip
    // enables and /OE, the chip enables are pins 13 and 14, /OE is 12 and /WE is 11. The outputs
    // depend on pins 12 to 14 together, but a write only on 13 and 14, so /OE does not prevent it.
    Control ControlAt(Moment moment) const {
        const int firstChipEnable = inputs_ - type_.options.chipEnables + 1;
        const int writeEnablePin = firstChipEnable - type_.options.outputEnable - 1;
        const EvlValue writeEnable = Level(writeEnablePin, moment);
        return {OutputStateFor(Combined(writeEnablePin + 1, inputs_, moment), writeEnable),
                WriteStateFor(Combined(firstChipEnable, inputs_, moment), writeEnable)};
    }

    // The order of the tests matters. Common I/O gives way to incoming data as soon as /WE is low,
    // whatever the other enables say, so WriteThrough is reached only with separate data inputs.
    OutputState OutputStateFor(EvlValue outputEnable, EvlValue writeEnable) const {
        const RamOptions& options = type_.options;
        if (options.commonIo && writeEnable == EvlValue::Low) return OutputState::Released;
        if (outputEnable == EvlValue::High) {
            return options.threeState ? OutputState::Released : OutputState::Low;
        }
        if (outputEnable == EvlValue::Unknown) return OutputState::Undetermined;
        if (options.commonIo && writeEnable == EvlValue::Unknown) return OutputState::Undetermined;
        return writeEnable == EvlValue::Low ? OutputState::WriteThrough : OutputState::Read;
    }

    // One High rules out a write even if the other signal is Unknown, so it is tested first.
    static WriteState WriteStateFor(EvlValue chipEnable, EvlValue writeEnable) {
        if (chipEnable == EvlValue::High || writeEnable == EvlValue::High) return WriteState::None;
        if (writeEnable == EvlValue::Unknown) return WriteState::EnableUndetermined;
        return chipEnable == EvlValue::Low ? WriteState::Write : WriteState::SelectUndetermined;
    }

    // A write lasts as long as its pins are active: it is repeated when the address or the data
    // change meanwhile, and goes to the new address.
    bool Write() {
        const bool uncertain = now_.write == WriteState::EnableUndetermined;
        const bool due =
            now_.write == WriteState::Write &&
            (before_.write != now_.write || addressChanged_ || dataChanged_ || forced_);
        if (!uncertain && !due) return false;
        for (int bit = 0; bit < type_.size.outputs; ++bit) {
            // If /WE is Unknown, the word may hold the old bit or the new one. A bit on which both
            // agree is certain and stays; stored High with Low coming in becomes Unknown.
            const EvlValue data = Level(DataInPin(bit));
            contents_.Set(bit, address_,
                          uncertain && data != Stored(bit) ? EvlValue::Unknown : data);
        }
        return true;
    }

    // False when the state has nothing new to show.
    bool DriveForOutputState() {
        // Each state drives only when it is entered or when what it shows has changed. Low and
        // Released are constant, Read follows the address, and WriteThrough follows the data
        // inputs.
        const bool entered = before_.output != now_.output || forced_;
        if (now_.output == OutputState::Low && entered) {
            DriveData(device_, [](int) { return EvlValue::Low; });
        } else if (now_.output == OutputState::Released && entered) {
            DriveData(device_, [](int) { return EvlValue::HighZ; });
        } else if (now_.output == OutputState::Read && (entered || addressChanged_)) {
            DriveData(device_, [&](int bit) { return Stored(bit); });
        } else if (now_.output == OutputState::WriteThrough && (entered || dataChanged_)) {
            DriveData(device_, [&](int bit) { return Level(DataInPin(bit)); });
        } else {
            return false;
        }
        return true;
    }

    // A write that may or may not have happened shows on outputs that are not switched off.
    void DriveAfterWrite() {
        // Needed when Read was already in force at the same address: the state is not new, yet the
        // stored bits may just have become Unknown.
        if (now_.write != WriteState::EnableUndetermined) return;
        if (now_.output == OutputState::Low || now_.output == OutputState::Released) return;
        DriveData(device_, [&](int bit) { return Stored(bit); });
    }

    // The order of these fields matters, as they are initialized in it: before_ and now_ are
    // worked out from the fields above them, and dataChanged_ from now_.
    AnyDevice& device_;
    const RamType& type_;
    const int inputs_;
    BitPlanes contents_;
    const bool forced_;
    const Control before_;
    const Control now_;
    const bool addressChanged_;
    const bool dataChanged_;
    uint32_t address_ = 0;
};

// One answer counts for all devices: after Cancel the message stays away for as long as the
// program runs.
void ReportMissingContents() {
    static bool silenced = false;
    if (silenced) return;
    silenced = MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::OkCancel, 1, "Couldn't Initialize Ram",
                        "Unable to allocate memory for ram block.  Press 'Cancel' to disable this "
                        "message.") == MsgAnswer::Cancel;
}

}  // namespace

bool RAMSIM(void*, int32_t, void*, uint32_t, void* frame) {
    AnyDevice* device = ModelledDevice(frame);
    if (!device) return true;
    const DevTypeRec& part = device->Type();
    const std::optional<RamType> type =
        ReadRamType(*part.dataBlock, part.inputCount, part.outputCount);
    if (!type) {
        DriveData(*device, [](int) { return EvlValue::Unknown; });
    } else if (EnsureRamContents(*device, *type)) {
        // The evaluation holds references to the device and the type, and ends with this
        // statement.
        RamEvaluation(*device, *type).Run();
    } else {
        ReportMissingContents();
    }
    return true;
}

}  // namespace pld
