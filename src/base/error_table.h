#pragma once

#include <optional>
#include <string>

namespace korvex {

// Codes raised by this program (the whole table lives in error_table.cpp).
namespace err {
constexpr int kLinkNotWritten = -1;
constexpr int kLoaderFileMissing = -13;
constexpr int kImageFileMissing = -14;
constexpr int kFirmwareFileMissing = -15;
constexpr int kNoChannelPlan = -16;
constexpr int kLimitTenPlans = -17;
constexpr int kCannotCreateFile = -18;
constexpr int kChannelName = -33;
constexpr int kFrequency = -34;
constexpr int kAudioFrequency = -37;
constexpr int kBandwidth = -43;
constexpr int kUnableToOpenFile = -65;
constexpr int kSymbolRate = -71;
constexpr int kUnableToOpenCommunication = -89;
constexpr int kEndUpdateProcess = -91;
constexpr int kDeviceStateNotSaved = -92;
constexpr int kUnableToSaveFile = -93;
constexpr int kPlanGroupStateNotSaved = -95;
constexpr int kCommunication = -96;
constexpr int kUserBreak = -98;
constexpr int kNoUpgradeFiles = -99;
constexpr int kMultiloggerFile = -100;
constexpr int kCannotInsertChannel = -101;
constexpr int kCannotDeleteChannel = -104;
constexpr int kIncorrectFormatFile = -153;
constexpr int kOffset = -213;
constexpr int kFileAlreadyExists = -251;
constexpr int kIncorrectEquipment = -252;
constexpr int kEquipmentNotFound = -253;
constexpr int kAnotherInstance = -255;
}  // namespace err

// The text shown for a code: its message, a blank and the code in brackets, e.g.
// "User  Break (-98)". Nothing for codes without a message (0, positive values, -18...).
std::optional<std::string> ErrorText(int code);

}  // namespace korvex
