// The items of information that the drawing module gives and takes by number. Each has a typed
// key, so that a buffer of the wrong type does not compile:
//
//   int pins = 0;
//   std::string_view name;
//   SxmGetObjInfo(device, {info::kPinCount.Into(pins), info::kName.Into(name)});
//   if (SxmInfo(signal, info::kIsBus)) ...
//   SxmSetObjInfo(device, {info::kSelected.From(true)}, RedrawMode::Invalidate);
//
// A std::string_view points into the record and lasts until that changes. Instance records answer
// as their signal, device or pin does, from their own data where they have any.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/util/geometry.h"
#include "framework/drawing/font.h"
#include "modules/clients/design_codes.h"
#include "modules/clients/owned.h"
#include "modules/clients/record.h"

class FilePath;
class PicPicture;
class RamArray;
class WinWindow;
struct InternalFileSpec;

template <typename T>
struct InfoKey;

// An item and the buffer that receives it.
class InfoGet {
public:
    int Code() const { return code_; }
    // `key` must be the key of Code().
    template <typename T>
    T& Buffer(InfoKey<T>) const {
        return *static_cast<T*>(buffer_);
    }

private:
    template <typename T>
    friend struct InfoKey;
    InfoGet(int code, void* buffer) : code_(code), buffer_(buffer) {}
    int code_;
    void* buffer_;
};

// An item and its new value, which must outlive the call.
class InfoSet {
public:
    int Code() const { return code_; }
    // `key` must be the key of Code().
    template <typename T>
    const T& Value(InfoKey<T>) const {
        return *static_cast<const T*>(value_);
    }

private:
    template <typename T>
    friend struct InfoKey;
    InfoSet(int code, const void* value) : code_(code), value_(value) {}
    int code_;
    const void* value_;
};

template <typename T>
struct InfoKey {
    using Value = T;
    int code;

    InfoGet Into(T& buffer) const { return {code, static_cast<void*>(&buffer)}; }
    InfoSet From(const T& value) const { return {code, static_cast<const void*>(&value)}; }
};

// The comments name the kinds that answer; * marks those that can also be set.
namespace info {

// clang-format off
inline constexpr InfoKey<Record*> kObject{1};  // any
inline constexpr InfoKey<Kind> kKind{2};  // any
// none (the current one), signal, device, pin, page, circuit
inline constexpr InfoKey<CircuitRec*> kDesign{3};
// none (the current one), signal, device, pin, page; circuit: its parent
inline constexpr InfoKey<CircuitRec*> kCircuit{4};
inline constexpr InfoKey<int> kPageCount{5};  // circuit, page
// circuit, page; device, type: the sub-circuit has windows
inline constexpr InfoKey<bool> kIsOpen{6};
inline constexpr InfoKey<int> kPinCount{7};  // device, type, circuit
inline constexpr InfoKey<int32_t> kCircuitSpare{8};  // circuit: always 0
inline constexpr InfoKey<LRCT> kFrame{9};  // signal, device, picture, text, pin, page
inline constexpr InfoKey<LRCT> kSheet{10};  // page*
inline constexpr InfoKey<LRCT> kVisibleArea{11};  // page*
inline constexpr InfoKey<int> kZoneSubdivisions{12};  // page*
inline constexpr InfoKey<LPNT> kZoneOrigin{13};  // page*
inline constexpr InfoKey<LPNT> kZoneStep{14};  // page*
inline constexpr InfoKey<LPNT> kLabelCell{15};  // page*
inline constexpr InfoKey<bool> kOutlineFromPrinter{16};  // page
inline constexpr InfoKey<bool> kSheetGrows{17};  // page
inline constexpr InfoKey<bool> kZoneLabelsSwapped{18};  // page*
inline constexpr InfoKey<Record*> kLastSelected{19};  // circuit
inline constexpr InfoKey<int32_t> kSelectedCount{20};  // circuit
// any record; type*, type pin*; circuit: the design flags
inline constexpr InfoKey<uint32_t> kFlags{21};
// signal*, device*, circuit, type, pin, page*, type pin
inline constexpr InfoKey<std::string_view> kName{22};
inline constexpr InfoKey<std::string_view> kDeviceName{23};  // device, pin
inline constexpr InfoKey<std::string_view> kSignalName{24};  // signal
inline constexpr InfoKey<std::string_view> kNameOrAlias{25};  // signal, device, pin
inline constexpr InfoKey<std::string_view> kDeviceNameOrAlias{26};  // device
inline constexpr InfoKey<std::string_view> kSignalNameOrAlias{27};  // signal
inline constexpr InfoKey<std::string_view> kHierName{28};  // signal, device, circuit
inline constexpr InfoKey<std::string_view> kPackageName{29};  // device*
inline constexpr InfoKey<std::string_view> kInstName{30};  // signal*, device*
inline constexpr InfoKey<std::string_view> kInnerSignalName{31};  // pin
inline constexpr InfoKey<std::span<PinRec* const>> kPinSlots{32};  // device
inline constexpr InfoKey<DevTypeRec*> kType{33};  // device*, circuit, type
inline constexpr InfoKey<Function> kFunction{34};  // device, pin, type*
inline constexpr InfoKey<std::string_view> kFunctionName{35};  // device
inline constexpr InfoKey<int> kTypeSerial{36};  // device, pin, type
inline constexpr InfoKey<int32_t> kPositionH{37};  // device
inline constexpr InfoKey<int32_t> kPositionV{38};  // device
inline constexpr InfoKey<std::string> kZoneH{39};  // device
inline constexpr InfoKey<std::string> kZoneV{40};  // device
inline constexpr InfoKey<std::string> kZone{41};  // device
// none (the current one), signal, device, picture, text, pin
inline constexpr InfoKey<int> kPageNumber{42};
inline constexpr InfoKey<WinWindow*> kWindow{43};  // device, page
inline constexpr InfoKey<LRCT> kBody{44};  // device, page
inline constexpr InfoKey<Orientation> kOrientation{47};  // device, pin, page*, type pin
// signal*, device*, pin*; page: it is the current one
inline constexpr InfoKey<bool> kSelected{48};
inline constexpr InfoKey<bool> kIsDrawn{49};  // signal, device, pin, picture, text, page, type pin
inline constexpr InfoKey<bool> kIsNonPart{50};  // device, pin
inline constexpr InfoKey<bool> kOmitFromReports{51};  // signal*, device*, pin
// signal*, device*, picture, text; circuit*: its revision
inline constexpr InfoKey<int32_t> kToken{52};
inline constexpr InfoKey<intptr_t> kRefCon{53};  // signal*, device*
inline constexpr InfoKey<std::string_view> kTypeName{54};  // device, type
inline constexpr InfoKey<CircuitRec*> kSubCircuit{55};  // device, type*, pin
inline constexpr InfoKey<AnySignal*> kSignal{56};  // pin
inline constexpr InfoKey<AnySignal*> kNetHead{57};  // signal, pin
inline constexpr InfoKey<SignalRec*> kBus{58};  // signal
inline constexpr InfoKey<int> kLineWidth{59};  // signal
inline constexpr InfoKey<bool> kIsBusMember{60};  // signal, picture, text, pin, type pin
inline constexpr InfoKey<std::string_view> kText{61};  // text
inline constexpr InfoKey<int> kFontSize{62};  // none (the design's), text
inline constexpr InfoKey<std::string> kFontFace{63};  // none, text
inline constexpr InfoKey<FontStyles> kFontStyle{64};  // none, text
inline constexpr InfoKey<int> kTypePinCount{65};  // device, type
inline constexpr InfoKey<int> kInputCount{66};  // device, type*
inline constexpr InfoKey<int> kOutputCount{67};  // device, type*
inline constexpr InfoKey<int32_t> kParams{68};  // type*; device: its first delay
inline constexpr InfoKey<PicPicture*> kPicture{69};  // device, picture, type
inline constexpr InfoKey<int32_t> kTypeSpare{70};  // type: always 0
// device, type*: its holder; setting exchanges the contents of the two
inline constexpr InfoKey<Owned<InternalFileSpec>*> kInternalFile{71};
inline constexpr InfoKey<int32_t> kModelWord{72};  // device, type
inline constexpr InfoKey<std::string> kPinNumber{73};  // pin*, type pin
inline constexpr InfoKey<int> kLength{74};  // text; pin, type pin: of the stub
inline constexpr InfoKey<bool> kIsLocked{75};  // signal, device, circuit, pin, page, type pin
inline constexpr InfoKey<bool> kIsInverted{76};  // type pin*
inline constexpr InfoKey<bool> kIsBus{77};  // signal, picture, text, pin, type pin
inline constexpr InfoKey<bool> kIsUnconnected{78};  // signal, pin: fewer than two real connections
inline constexpr InfoKey<bool> kIsBare{79};  // signal, pin
inline constexpr InfoKey<AnyDevice*> kParentDevice{80};  // circuit, pin
inline constexpr InfoKey<int> kPinIndex{81};  // pin
inline constexpr InfoKey<AnyDevice*> kPortDevice{82};  // pin: the port connector inside
inline constexpr InfoKey<int> kPortPin{83};  // pin: the pin of that connector
inline constexpr InfoKey<int> kPortIndex{84};  // pin
// pin: the device's name for pin 1, else the pin's
inline constexpr InfoKey<std::string_view> kConnectorPinName{85};
// pin: the device's name, except for pin 1
inline constexpr InfoKey<std::string_view> kConnectorBusName{86};
inline constexpr InfoKey<PinType> kPinType{87};  // pin, type pin*
inline constexpr InfoKey<int> kPinIsInput{88};  // pin: PinTypeIsInput
inline constexpr InfoKey<LPNT> kBodyEnd{90};  // pin, type pin
inline constexpr InfoKey<LPNT> kWireEnd{91};  // pin, type pin
inline constexpr InfoKey<LPNT> kEnd1{92};  // pin, segment
inline constexpr InfoKey<LPNT> kEnd2{93};  // pin, segment
inline constexpr InfoKey<bool> kJunction1{94};  // pin, segment
inline constexpr InfoKey<bool> kJunction2{95};  // pin, segment
inline constexpr InfoKey<bool> kLoose1{96};  // pin, segment
inline constexpr InfoKey<bool> kLoose2{97};  // pin, segment
inline constexpr InfoKey<bool> kIsPin{98};  // pin, type pin, picture, text, segment
inline constexpr InfoKey<bool> kIsSignalConnector{99};  // device, pin
inline constexpr InfoKey<bool> kFlatMode{100};  // circuit*
inline constexpr InfoKey<bool> kPureMode{101};  // circuit*
inline constexpr InfoKey<bool> kPhysicalMode{102};  // circuit*: neither flat nor pure
inline constexpr InfoKey<const FilePath*> kFilePath{103};  // circuit
inline constexpr InfoKey<int32_t> kRevision{104};  // circuit
inline constexpr InfoKey<int> kPinSpacing{105};  // none: in grid steps
inline constexpr InfoKey<bool> kRefConLock{106};  // circuit*
inline constexpr InfoKey<bool> kNameFollowsType{107};  // signal*, device*
inline constexpr InfoKey<bool> kInstNameFollowsType{108};  // signal*, device*
inline constexpr InfoKey<bool> kPackaging{109};  // circuit*
// device: a type made from it, which the caller owns
inline constexpr InfoKey<DevTypeRec*> kNewType{110};
inline constexpr InfoKey<bool> kNeedsSave{111};  // circuit
inline constexpr InfoKey<CursorMode> kTool{112};  // none*
inline constexpr InfoKey<bool> kLoadSubCircuits{113};  // circuit*
inline constexpr InfoKey<EUTLANCHOR> kAlignment{114};  // text
inline constexpr InfoKey<LPNT> kAnchor{115};  // text
// device, type* (takes it over; the caller keeps the old one)
inline constexpr InfoKey<RamArray*> kDataBlock{116};
inline constexpr InfoKey<RamArray*> kModel{117};  // device* (likewise)
inline constexpr InfoKey<int32_t> kStamp{118};  // device, pin, type*
// device, set only; the device record is replaced
inline constexpr InfoKey<DevTypeRec*> kRebuildAsType{119};
inline constexpr InfoKey<int32_t> kCreationTime{120};  // circuit
inline constexpr InfoKey<int32_t> kModificationTime{121};  // circuit
// clang-format on

}  // namespace info
