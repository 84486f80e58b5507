#pragma once

#include <string_view>

namespace korvex {

// The texts the instrument understands. Every command the program sends is built from these,
// so the instrument's vocabulary lives in one place (the simulator answers the same texts).
// The report framing adds the CR that ends each; the two logger-row queries carry a CR of their
// own before it (`kLoggerRowQueryEnd`).
namespace cmd {

// Identification.
inline constexpr std::string_view kQueryVersion = "*?VE";
inline constexpr std::string_view kQuerySerialNumber = "*?NS";
inline constexpr std::string_view kQueryModel = "*?MH";
inline constexpr std::string_view kQueryIdentityBlock = "*?I2A81FA0020";
inline constexpr std::string_view kPowerCommand = "*PW2";

// Clock: "*DA" ddmmyyyy and "*TI" hhmmss.
inline constexpr std::string_view kDatePrefix = "*DA";
inline constexpr std::string_view kTimePrefix = "*TI";

// Plans stored in the instrument: "*?GC00"; plan header "*?GC030" + plan digit; plan channel
// "*?GC020" + plan digit + channel (2 hex); logger row channel "*?GC02" + plan (2 hex) +
// channel (2 hex) + CR.
inline constexpr std::string_view kQueryPlanCount = "*?GC00";
inline constexpr std::string_view kQueryPlanHeaderPrefix = "*?GC030";
inline constexpr std::string_view kQueryPlanChannelPrefix = "*?GC020";
inline constexpr std::string_view kQueryLoggerChannelPrefix = "*?GC02";

// Loggers: "*?GL" + logger (2 hex) + "00" for the index entry and header, + "06" + channel
// (2 hex) + CR for a measurement.
inline constexpr std::string_view kQueryLoggerPrefix = "*?GL";
inline constexpr std::string_view kLoggerHeaderSuffix = "00";
inline constexpr std::string_view kLoggerMeasureInfix = "06";

// The end of the logger row's channel query and of the measurement query.
inline constexpr std::string_view kLoggerRowQueryEnd = "\r";

// Service access, required before mark writes and restarts.
inline constexpr std::string_view kServiceAccess = "*7258&";

// Memory writes: "*I2" + address (6 hex) + bytes (hex pairs).
inline constexpr std::string_view kWriteMemoryPrefix = "*I2";

// The plan-programming mark at A80068: "C0000000" while a plan group is being programmed.
inline constexpr std::string_view kQueryPlanMark = "*?I2A80068001";
inline constexpr std::string_view kSetPlanMark = "*Z5P213278941960854847409";
inline constexpr std::string_view kClearPlanMark = "*B8R327379823089755642218";

// The upgrade marks at A80070 ("P0000000" while upgrading) and A80060.
inline constexpr std::string_view kSetUpgradeMark = "*I2A800705030303030303030";
inline constexpr std::string_view kClearMarkA80060 = "*I2A800603030303030303030";
inline constexpr std::string_view kClearUpgradeMark = "*I2A800703030303030303030";

// Restarts and programming.
inline constexpr std::string_view kRestartToBoot = "*BO";
inline constexpr std::string_view kRunLoader = "*RU";
inline constexpr std::string_view kResetAfterCancel = "*RS";
inline constexpr std::string_view kStartMainProgram = "*IN1";
inline constexpr std::string_view kLoaderRecordPrefix = "*HX";  // + Intel HEX record
inline constexpr std::string_view kFlashRecordPrefix = "*FL";   // + Intel HEX record
inline constexpr std::string_view kEraseSectorPrefix = "*FE";   // + sector in decimal
// A firmware file is sent from this record on (segment 9000) unless the plans are erased too.
inline constexpr std::string_view kFirstProgramRecord = "*FL:0200000290006C";

}  // namespace cmd

// What the program looks for in the instrument's answers.
namespace answer {

// The start of the answer text to "*?VE" (after the ACK) by running program.
inline constexpr std::string_view kLoaderRunning = "*VELOADER";
inline constexpr std::string_view kBootRunning = "*VEBOOT";
inline constexpr std::string_view kMainRunning = "*VEVERSION";

// The echo before the hex pairs of the identity block.
inline constexpr std::string_view kIdentityEcho = "*I2";
// What the identity block of a KORVEX-12 decodes to.
inline constexpr std::string_view kIdentityName = "KORVEX-12";

// The model answer of the COFDM model, from report byte 6.
inline constexpr std::string_view kCofdmModel = "MHKORVEX-12/COFDM";

}  // namespace answer

}  // namespace korvex
