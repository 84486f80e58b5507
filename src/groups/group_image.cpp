#include "groups/group_image.h"

#include "base/error_table.h"
#include "base/file_utils.h"
#include "groups/transmit_group_file.h"
#include "plans/plan_image.h"

namespace korvex {

Result MakeGroupImage(const std::vector<QString>& members, const WorkDirectories& dirs,
                      QString& recordPath) {
    const QString transmitPath = JoinPath(dirs.tempDir, QStringLiteral("temp.hex"));
    if (const Result merged = WriteTransmitGroupFile(transmitPath, members, dirs.tempDir);
        !merged) {
        return merged;
    }
    ImageConverterState state;
    if (BuildPlanImage(state, transmitPath, dirs) <= 0) {
        return err::kIncorrectFormatFile;
    }
    // The image was built from this very file: failing now can only be a write that failed.
    if (WritePlanImageRecords(state, transmitPath, dirs) <= 0) {
        return err::kUnableToOpenFile;
    }
    recordPath = transmitPath;
    return {};
}

}  // namespace korvex
