/*
 * Maps each logger type's file columns and print columns to the cells of a measurement row, and
 * picks them per type. A file column pairs a title with the width its field is right-aligned to; a
 * print column pairs a heading with a cell. LayoutOf hands out spans over these static arrays, so
 * a layout stays valid for the life of the program. For types 1 and 3 it cuts the last column off
 * a full table. GridColumnOf gives a cell's place in kRowCells, the order of the grid and the CSV.
 */
#include "loggers/logger_columns.h"

namespace korvex {
namespace {

using C = MeasurementCells;

// Level file layout for type 2 and every type other than 1, 3 and 4; its last column fills the mer
// cell.
constexpr FileColumn kLevelFile[] = {
    {"CHANNEL", 7, &C::channel},
    {"FREQUENCY", 9, &C::frequency},
    {"BANDWIDTH", 9, &C::bandwidth},
    {"OFFSET", 6, &C::offset},
    {"LEVEL", 5, &C::level},
    {"  V/A", 5, &C::va},
    {"  C/N", 5, &C::cn},
    {"CHANNEL POWER", 13, &C::channelPower},
    {"C/N DIGITAL", 11, &C::mer},
};

// Types 1 and 3 have all but the last column; type 4 has BER as well.
constexpr FileColumn kModulationFile[] = {
    {"CHANNEL", 7, &C::channel},
    {"FREQUENCY", 9, &C::frequency},
    {"BANDWIDTH", 9, &C::bandwidth},
    {"OFFSET", 6, &C::offset},
    {"MODULATION", 10, &C::modulation},
    {"ANNEX", 5, &C::annex},
    {"SYMBOLRATE", 10, &C::symbolRate},
    {"LEVEL", 5, &C::level},
    {"  V/A", 5, &C::va},
    {"  C/N", 5, &C::cn},
    {"CHANNEL POWER", 13, &C::channelPower},
    {"  MER", 5, &C::mer},
    {"  BER", 7, &C::ber},
};

// Six columns: the level layout prints no V/A, C/N or digital C/N.
constexpr PrintColumn kLevelPrint[] = {
    {"CHANNEL", &C::channel}, {"FREQUENCY", &C::frequency}, {"BW", &C::bandwidth},
    {"OFFSET", &C::offset},   {"LEVEL", &C::level},         {"CHAN.POWER", &C::channelPower},
};

// Type 1 prints the analog measurements of a digital logger, its MER as the C/N of a
// digital channel.
constexpr PrintColumn kType1Print[] = {
    {"CHANNEL", &C::channel}, {"FREQUENCY", &C::frequency},
    {"BW", &C::bandwidth},    {"OFFSET", &C::offset},
    {"LEVEL", &C::level},     {"V/A", &C::va},
    {"C/N", &C::cn},          {"CHAN.POWER", &C::channelPower},
    {"C/N DIG.", &C::mer},
};

// Type 3 prints all but the last column.
constexpr PrintColumn kModulationPrint[] = {
    {"CHANNEL", &C::channel},
    {"FREQUENCY", &C::frequency},
    {"BW", &C::bandwidth},
    {"OFFSET", &C::offset},
    {"MOD", &C::modulation},
    {"SYSTEM", &C::annex},
    {"S.R.", &C::symbolRate},
    {"LEVEL", &C::level},
    {"V/A", &C::va},
    {"C/N", &C::cn},
    {"CHAN.POWER", &C::channelPower},
    {"MER", &C::mer},
    {"BER", &C::ber},
};

// The same array with its last element cut off: kModulationFile's 13 columns become 12, BER
// dropped.
template <typename T, std::size_t N>
std::span<const T> WithoutLast(const T (&columns)[N]) {
    return std::span<const T>(columns).first(N - 1);
}

}  // namespace

// Linear search over the 13 entries, comparing member pointers; -1 when no entry holds the cell.
int GridColumnOf(CellMember cell) {
    for (std::size_t column = 0; column < kRowCells.size(); ++column) {
        if (kRowCells[column].cell == cell) {
            return static_cast<int>(column);
        }
    }
    return -1;
}

// Type 1 keeps the file columns of type 3 but prints kType1Print's 9 columns, so its file and
// print layouts differ. Type 0 and negative types take the default branch and print kLevelPrint,
// since they are not above 4.
LoggerLayout LayoutOf(int loggerType) {
    switch (loggerType) {
        case 1:
            return {WithoutLast(kModulationFile), kType1Print};
        case 3:
            return {WithoutLast(kModulationFile), WithoutLast(kModulationPrint)};
        case 4:
            return {kModulationFile, kModulationPrint};
        default:
            // Types above 4 have no print table.
            return {kLevelFile, loggerType > 4 ? std::span<const PrintColumn>() : kLevelPrint};
    }
}

}  // namespace korvex
