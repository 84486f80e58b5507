#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace korvex {

// The measured values of one channel, as the cells of a logger file's row. Columns a logger
// type does not have stay empty; an analog channel leaves the digital ones empty.
struct MeasurementCells {
    std::string channel;
    std::string frequency;
    std::string bandwidth;
    std::string offset;
    std::string modulation;
    std::string annex;
    std::string symbolRate;
    std::string level;
    std::string va;
    std::string cn;
    std::string channelPower;
    std::string mer;  // "C/N DIGITAL" in a type 2 logger
    std::string ber;
};

using CellMember = std::string MeasurementCells::*;

// One cell of a row as the logger view's grid and the CSV table show it: the grid's columns
// and the CSV's measurement columns are this table's order.
struct RowCell {
    CellMember cell;
    std::string_view gridHeading;
    std::string_view csvTitle;
    // The instrument may mark the value ("<35", "UL"): the CSV gives the mark a column of its own.
    bool marked;
};

inline constexpr std::array<RowCell, 13> kRowCells = {{
    {&MeasurementCells::channel, "Name", "CHANNEL", false},
    {&MeasurementCells::frequency, "Freq", "FREQUENCY", false},
    {&MeasurementCells::bandwidth, "Bw", "BANDWIDTH", false},
    {&MeasurementCells::offset, "Offset", "OFFSET", false},
    {&MeasurementCells::modulation, "Mod", "MODULATION", false},
    {&MeasurementCells::annex, "System", "SYSTEM", false},
    {&MeasurementCells::symbolRate, "S.R.", "SYMBOL RATE", false},
    {&MeasurementCells::level, "Level", "LEVEL", true},
    {&MeasurementCells::va, "V/A", "V/A", true},
    {&MeasurementCells::cn, "C/N", "C/N", true},
    {&MeasurementCells::channelPower, "Ch.Pwr", "CHANNEL POWER", true},
    {&MeasurementCells::mer, "MER", "MER OR C/N DIGITAL", true},
    {&MeasurementCells::ber, "BER", "BER", true},
}};

// The grid (and CSV) column of a cell.
int GridColumnOf(CellMember cell);

// A column of a logger file's rows after the row number: its title in the column title line,
// the width its field is right-aligned and cut to, and the cell it holds.
struct FileColumn {
    std::string_view title;
    std::size_t width;
    CellMember cell;
};

// A column of the print table: its heading and the cell it shows.
struct PrintColumn {
    std::string_view heading;
    CellMember cell;
};

// How a logger type lays out its rows in the file and in the print table. Types 1, 3 and 4
// have the modulation columns in the file (type 4 BER as well); type 2 and any other type the
// level columns. Type 1 prints 9 columns, 3 prints 12, 4 prints 13, 2 and any other type up to
// 4 print 6, types above 4 none.
struct LoggerLayout {
    std::span<const FileColumn> file;
    std::span<const PrintColumn> print;
};

LoggerLayout LayoutOf(int loggerType);

// The title and width of the row number, the first field of every row.
inline constexpr std::string_view kNumberTitle = "NUMBER";
inline constexpr std::size_t kNumberWidth = 6;

}  // namespace korvex
