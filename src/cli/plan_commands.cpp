/*
 * Checks a channel plan file without an instrument. It reads the plan, prints each reading fault
 * escaped, then runs the editor's field check on six columns of every row and prints one line per
 * refused field. An unreadable file shows kUnableToOpenFile, and any fault at all gives 1. Only a
 * fully passing plan sets the outcome line, which main prints after the command ends.
 */
#include <cstdio>
#include <optional>

#include "base/error_table.h"
#include "base/outcome_text.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "cli/outcome_line.h"
#include "cli/terminal_text.h"
#include "plans/field_check.h"
#include "plans/plan_reading.h"

namespace korvex {
namespace {

constexpr ChannelColumn kCheckedColumns[] = {
    kNameColumn,   kAnalogFrequencyColumn, kDigitalFrequencyColumn,
    kOffsetColumn, kBandwidthColumn,       kSymbolRateColumn};

// Prints one line per field the editor would refuse; true when every field passed.
bool CheckRow(const ChannelRow& row, int rowNumber) {
    bool passed = true;
    for (ChannelColumn column : kCheckedColumns) {
        // A negative code is a refusal; the code is also what selects the error text.
        const int code = CheckChannelField(FieldCheckKind(column), row[column]);
        if (code < 0) {
            std::printf("row %d, %s: %s\n", rowNumber, kChannelColumnTitles[column - 1],
                        ErrorText(code).value_or("").c_str());
            passed = false;
        }
    }
    return passed;
}

}  // namespace

int RunCheckPlan(const QString& planPath) {
    const std::optional<PlanReading> reading = ReadPlan(planPath);
    if (!reading) {
        ShowError(err::kUnableToOpenFile);
        return 1;
    }
    for (const std::string& fault : reading->faults) {
        std::printf("%s\n", EscapedText(fault).c_str());
    }
    // Reading faults alone fail the check, even when every row passes.
    bool passed = reading->faults.empty();
    const std::vector<ChannelRow>& rows = reading->plan.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // CheckRow is called before the && so that every row is checked and printed, even after an
        // earlier row failed. Row numbers start at 1: index 0 prints as "row 1".
        passed = CheckRow(rows[i], static_cast<int>(i) + 1) && passed;
    }
    if (!passed) {
        return 1;
    }
    SetOutcomeLine(PlanCheckedText(WholePath(planPath)));
    return 0;
}

}  // namespace korvex
