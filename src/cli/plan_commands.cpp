#include <QFileInfo>
#include <cstdio>

#include "base/error_table.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "plans/field_check.h"
#include "plans/plan_file.h"

namespace korvex {
namespace {

constexpr ChannelColumn kCheckedColumns[] = {
    kNameColumn,   kAnalogFrequencyColumn, kDigitalFrequencyColumn,
    kOffsetColumn, kBandwidthColumn,       kSymbolRateColumn};

// Prints one line per failing field; true when every field passed.
bool CheckRow(const ChannelRow& row, int rowNumber) {
    bool passed = true;
    for (ChannelColumn column : kCheckedColumns) {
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
    if (!IsChannelPlanFile(planPath)) {
        const QFileInfo file(planPath);
        ShowError(file.isFile() && file.isReadable() ? err::kIncorrectFormatFile
                                                     : err::kUnableToOpenFile);
        return 1;
    }
    ChannelPlan plan;
    const bool complete = LoadPlanFile(planPath, plan);
    bool passed = true;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        passed = CheckRow(plan.rows[i], static_cast<int>(i) + 1) && passed;
    }
    const auto found = static_cast<int>(plan.rows.size());
    if (found < plan.channelCount) {
        std::fprintf(stderr, "%d of %d channel lines found\n", found, plan.channelCount);
        passed = false;
    } else if (!complete && plan.channelCount == kMaxChannels) {
        // The reader stops at the most channels a plan can hold: the file announced more.
        std::fprintf(stderr, "more than %d channels announced\n", kMaxChannels);
        passed = false;
    }
    return passed ? 0 : 1;
}

}  // namespace korvex
