/*
 * Passes events about circuits, devices, types and pages to callbacks that are registered under a
 * pair of key and kind. Attaching, detaching and sending share one registry. The other sending
 * functions fill in a message, choose the key and hand both to SxmNotifyObject, which calls the
 * clients and returns the result left in the message.
 */
#include "modules/drawing/queries/notifications.h"

#include <array>

#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrBadChangeLevel = 7202;
constexpr ErrorCode kErrNotAttached = 61471;

constexpr uint32_t kEveryEvent = ~uint32_t{0};

// By ChangeLevel.
constexpr std::array kChangeCodes = {
    ChangeCode::None,       ChangeCode::Redraw,    ChangeCode::Graphics, ChangeCode::Attributes,
    ChangeCode::Attributes, ChangeCode::Structure, ChangeCode::Disposed,
};

// Made on first use, so it does not depend on the order in which static objects are set up.
NotNotify& Registry() {
    static NotNotify registry;
    return registry;
}

void DetachAll(void* object, Kind kind) {
    // Null callback and user data, with every event bit set, match whichever clients are
    // registered for the key.
    Registry().NOTDETACH(object, static_cast<int32_t>(kind), nullptr, nullptr, kEveryEvent);
}

struct Key {
    void* object;
    Kind kind;
};

std::array<Key, 3> KeysOf(AnyDevice& device) {
    DevTypeRec& type = device.Type();
    // The order is that in which SxmNotifyDevice calls the clients. The function's key is made
    // from its code and is not a record.
    return {{{&device, Kind::Device},
             {&type, Kind::Type},
             {FunctionKey(type.function), Kind::FunctionCode}}};
}

}  // namespace

int SxmNotifyObject(uint32_t events, Kind kind, void* key, SxmNotifyMsg& message) {
    Registry().NOTPERFORM(key, static_cast<int32_t>(kind), events, &message);
    // Detaching comes after the callbacks, so that they still hear of the DISPOSE. Function keys
    // are left out because other devices with the same function share them.
    if ((events & mSxmNotDISPOSE) && key && kind != Kind::FunctionCode) DetachAll(key, kind);
    return message.result;
}

int SxmNotify(uint32_t events, Kind kind, Record* object, Record* argument, Record* other) {
    SxmNotifyMsg message{.kind = kind, .object = object, .other = other, .argument = argument};
    return SxmNotifyObject(events, kind, object, message);
}

void SxmNotifyPage(uint32_t events, int page, CircuitRec* circuit) {
    SxmNotifyMsg message{.kind = Kind::Page, .argument = circuit};
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the page number is a key, never dereferenced
    SxmNotifyObject(events, Kind::Page, reinterpret_cast<void*>(intptr_t{page}), message);
}

int SxmNotifyDevice(uint32_t events, AnyDevice& device, Record* argument) {
    // Without a type there are no type or function keys, so nobody is told, not even the device's
    // own clients.
    if (!device.Source().type) return 0;
    int result = 0;
    for (const Key& key : KeysOf(device)) {
        // Each key gets a fresh message, so a result left by one group of clients is not seen by
        // the next. The value returned is that of the last, the function's.
        SxmNotifyMsg message{.kind = Kind::Device, .object = &device, .argument = argument};
        result = SxmNotifyObject(events, key.kind, key.object, message);
    }
    return result;
}

bool SxmNotifyWanted(uint32_t events, AnyDevice& device) {
    if (!device.Source().type) return false;
    for (const auto& [object, kind] : KeysOf(device)) {
        // Tests the same keys as SxmNotifyDevice and stops at the first that has a client for one
        // of the events.
        if (Registry().NOTEXISTS(object, static_cast<int32_t>(kind), nullptr, nullptr, events)) {
            return true;
        }
    }
    return false;
}

int SxmNotifyChange(CircuitRec& circuit, ChangeLevel level) {
    const auto index = static_cast<size_t>(level);
    // Being unsigned, the index needs only this one test. The table has seven entries, 0 to 6, so
    // level 7 is refused, with an error and the result 0.
    if (index >= kChangeCodes.size()) {
        ErrorSet(kErrBadChangeLevel, &circuit);
        return 0;
    }
    SxmNotifyMsg message{.kind = Kind::Circuit,
                         .change = kChangeCodes[index],
                         .object = &circuit,
                         .argument = &circuit};
    return SxmNotifyObject(mSxmNotCHANGE, Kind::Circuit, &circuit, message);
}

// Covers clients of the circuit itself; those of its devices or types are registered under other
// keys and stay.
void DetachCircuitNotifies(CircuitRec& circuit) { DetachAll(&circuit, Kind::Circuit); }

}  // namespace drawing

bool SxmAddCctNotify(void* object, Kind kind, NotifyCallback callback, void* userData,
                     uint32_t events) {
    using namespace drawing;
    const bool attached =
        Registry().NOTATTACH(object, static_cast<int32_t>(kind), callback, userData, events);
    if (!attached) ErrorSetCode(kErrNotAttached);
    return attached;
}

void SxmDelCctNotify(void* object, Kind kind, NotifyCallback callback, void* userData,
                     uint32_t events) {
    // The arguments go on unchanged, so null callback and user data act here as in DetachAll.
    drawing::Registry().NOTDETACH(object, static_cast<int32_t>(kind), callback, userData, events);
}
