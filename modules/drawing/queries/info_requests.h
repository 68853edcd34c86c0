// The parts of the engine behind SxmGetObjInfo and SxmSetObjInfo. Each function answers one item
// for one kind of record, and gives false for an item that the kind does not have.
#pragma once

#include <string_view>
#include <type_traits>

#include "modules/clients/object_info.h"
#include "modules/clients/standard_fields.h"

namespace drawing {

// One item that a caller asks for. Its value is only worked out if it is the one wanted:
//
//     if (auto reply = asks(info::kPageNumber)) return reply(signal.page);
class InfoQuestion {
public:
    template <typename T>
    struct Reply {
        T* buffer;

        explicit operator bool() const { return buffer != nullptr; }
        bool operator()(const T& value) const {
            *buffer = value;
            return true;
        }
    };

    explicit InfoQuestion(const InfoGet& item) : item_(item) {}

    template <typename T, typename... Synonyms>
    Reply<T> operator()(InfoKey<T> key, Synonyms... synonyms) const {
        static_assert((std::is_same_v<Synonyms, InfoKey<T>> && ...));
        const bool wanted = ((item_.Code() == key.code) || ... || (item_.Code() == synonyms.code));
        return {wanted ? &item_.Buffer(key) : nullptr};
    }

private:
    const InfoGet& item_;
};

bool GetModuleInfo(const InfoQuestion& asks);
bool GetCircuitInfo(CircuitRec& circuit, const InfoQuestion& asks);
bool GetPageInfo(PageRec& page, const InfoQuestion& asks);
// Of a free text or a picture.
bool GetMiscItemInfo(Record& item, const InfoQuestion& asks);

bool GetDeviceInfo(AnyDevice& device, const InfoQuestion& asks);
bool GetTypeInfo(DevTypeRec& type, const InfoQuestion& asks);

bool GetSignalInfo(AnySignal& signal, const InfoQuestion& asks);
bool GetSegmentInfo(const SegmentNode& segment, const InfoQuestion& asks);
// Of a pin or an instance pin.
bool GetPinInfo(Record& pin, const InfoQuestion& asks);
bool GetTypePinInfo(const TypePinRec& pin, const InfoQuestion& asks);

// The items that signals and devices share, and those that pins share with them.
bool GetNamedObjectInfo(Record& object, const Record& source, const InfoQuestion& asks);
bool GetLocationInfo(const Record& object, const InfoQuestion& asks);

// Keeps a computed text in a temporary field, so that it outlasts the call.
std::string_view KeepText(Record& object, FieldNumber field, std::string_view text);
std::string_view NameOrAlias(Record& object, const Record& source);

}  // namespace drawing
