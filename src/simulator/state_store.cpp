/*
 * Keeps the simulated instrument between runs in two files: an INI state file read and written
 * through QSettings, and a raw flash image of exactly FlashMemory::kSize bytes.
 * PrepareSimulationDirectory makes both files exist in readable form, setting aside ones that
 * cannot be read. LoadSimulatorState reads them, falling back to the defaults for any missing or
 * nonsensical value, then restarts the saved program. SaveSimulatorState and SaveFlash write the
 * two files separately. The [faults] section is written here only as a template for a new state
 * file.
 */
#include "simulator/state_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <filesystem>

#include "base/file_utils.h"
#include "simulator/demo_flash.h"

namespace korvex {
namespace {

constexpr char kBadFileSuffix[] = ".bad";
constexpr char kPartFileSuffix[] = ".part";

struct ProgramName {
    ProgramState program;
    const char* name;
};
// Both conversions use this one table, so a saved program name always reads back as the same
// program.
constexpr ProgramName kProgramNames[] = {
    {ProgramState::Boot, "boot"},
    {ProgramState::Loader, "loader"},
    {ProgramState::Main, "main"},
};

QString ProgramText(ProgramState program) {
    for (const auto& entry : kProgramNames) {
        if (entry.program == program) {
            return QString::fromLatin1(entry.name);
        }
    }
    // Not reached for the three listed programs. An empty name would read back as the caller's
    // fallback.
    return {};
}

// Matched without regard to case, so a hand-edited "Main" still works; anything else keeps
// `fallback`, the value the caller already holds.
ProgramState ProgramFromText(const QString& text, ProgramState fallback) {
    for (const auto& entry : kProgramNames) {
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            return entry.program;
        }
    }
    return fallback;
}

// A hand-written value with a comma reads back as a list: take it whole again.
std::string Text(const QSettings& ini, const QString& key, const std::string& fallback) {
    const QVariant value = ini.value(key);
    if (!value.isValid()) {
        return fallback;
    }
    // QSettings splits an unquoted value such as 1,02 into a two-item list; joining with ',' gives
    // back "1,02".
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QLatin1Char(',')).toLatin1().toStdString();
    }
    return value.toString().toLatin1().toStdString();
}

void ReadClock(const QSettings& ini, InstrumentClock& clock) {
    // Beyond the year 9999 a hand-edited moment would only overflow the clock's arithmetic.
    constexpr qint64 kLastMomentMs = 253402300799999;
    // The clock is restored only when both keys are sound. An invalid ISO date, or a setAtMs that
    // is non-numeric, negative or too large, leaves the clock untouched.
    const QDateTime setTo = QDateTime::fromString(ini.value("clock/setTo").toString(), Qt::ISODate);
    bool numeric = false;
    const qint64 setAt = ini.value("clock/setAtMs").toLongLong(&numeric);
    if (setTo.isValid() && numeric && setAt >= 0 && setAt <= kLastMomentMs) {
        clock.Restore(setTo, setAt);
    }
}

void WriteClock(QSettings& ini, const InstrumentClock& clock) {
    // A clock that was never set leaves no [clock] section, so a reload finds it unset again.
    if (!clock.SetTo()) {
        ini.remove("clock");
        return;
    }
    // Written with milliseconds and no zone, in a form that Qt::ISODate parses back in ReadClock.
    ini.setValue("clock/setTo", clock.SetTo()->toString("yyyy-MM-ddTHH:mm:ss.zzz"));
    ini.setValue("clock/setAtMs", clock.SetAtMs());
}

void WriteFaultTemplate(QSettings& ini) {
    // Neutral values, written so whoever sets up a demonstration sees what can be changed.
    const FaultSettings none;
    ini.setValue("faults/attached", none.attached);
    ini.setValue("faults/latencyMs", none.latencyMs);
    ini.setValue("faults/failWrites", none.failWrites);
    ini.setValue("faults/dropAnswers", none.dropAnswers);
    ini.setValue("faults/garbageAnswers", none.garbageAnswers);
    ini.setValue("faults/forcedStatus", QString());
    ini.setValue("faults/unanswered", QString());
}

// Each byte becomes two upper-case hex digits, so the 24 mark bytes become 48 characters.
QString MarksText(const std::string& bytes) {
    return QString::fromLatin1(QByteArray::fromStdString(bytes).toHex().toUpper());
}

// The marks as hex pairs; anything else than the whole area in hex pairs is no mark at all.
std::string Marks(const QSettings& ini, const std::string& fallback) {
    // fromHex skips characters that are not hex digits, so the round trip through toHex below is
    // what rejects them. With the 24-byte default, only exactly 48 hex digits are accepted.
    const QByteArray hex = ini.value("instrument/marks").toString().toLatin1();
    const QByteArray bytes = QByteArray::fromHex(hex);
    if (hex.size() != 2 * static_cast<qsizetype>(fallback.size()) ||
        bytes.toHex().compare(hex, Qt::CaseInsensitive) != 0) {
        return fallback;
    }
    return bytes.toStdString();
}

std::optional<std::vector<std::uint8_t>> ReadFlash(const QString& directory) {
    QFile file(FlashFilePath(directory));
    // A file of any other size counts as no flash at all, the same as a missing or unreadable one.
    if (!file.open(QIODevice::ReadOnly) || file.size() != qint64{FlashMemory::kSize}) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void ReadInstrument(const QSettings& ini, SimulatorState& state) {
    // Each value falls back to what `state` already holds, so a missing key keeps the default.
    state.program = ProgramFromText(ini.value("instrument/program").toString(), state.program);
    state.loaderVersion = Text(ini, "instrument/loaderVersion", state.loaderVersion);
    state.bootVersion = Text(ini, "instrument/bootVersion", state.bootVersion);
    state.serialNumber = Text(ini, "instrument/serialNumber", state.serialNumber);
    state.modelAnswer = Text(ini, "instrument/modelAnswer", state.modelAnswer);
    state.interfaceVersion = Text(ini, "instrument/interfaceVersion", state.interfaceVersion);
    state.identityBlock = Text(ini, "instrument/identityBlock", state.identityBlock);
    state.marks = Marks(ini, state.marks);
    ReadClock(ini, state.clock);
}

// Any earlier .bad file is removed first, since the rename fails when its target exists. If the
// rename still fails, the file is deleted so a fresh one can take its place.
void SetAside(const QString& path) {
    const QString bad = path + QLatin1String(kBadFileSuffix);
    QFile::remove(bad);
    if (!QFile::rename(path, bad)) {
        QFile::remove(path);
    }
}

}  // namespace

QString StateFilePath(const QString& directory) {
    return JoinPath(directory, QString::fromLatin1(kStateFileName));
}

QString FlashFilePath(const QString& directory) {
    return JoinPath(directory, QString::fromLatin1(kFlashFileName));
}

void PrepareSimulationDirectory(const QString& directory) {
    QDir().mkpath(directory);
    const QString flashPath = FlashFilePath(directory);
    // A flash file of the wrong size is set aside before the existence check below, so the demo
    // flash then replaces it.
    if (QFile::exists(flashPath) && !ReadFlash(directory)) {
        SetAside(flashPath);
    }
    if (!QFile::exists(flashPath)) {
        SaveFlash(directory, DemoFlash());
    }
    const QString path = StateFilePath(directory);
    if (QFile::exists(path)) {
        // Only a file that cannot be parsed is replaced. One that parses keeps every value, even
        // those LoadSimulatorState will ignore.
        if (QSettings(path, QSettings::IniFormat).status() == QSettings::NoError) {
            return;
        }
        SetAside(path);
    }
    // The instrument values are written first, then the fault template is added through a second
    // QSettings on the same file. SaveSimulatorState sets no [faults] keys, so the template
    // survives later saves.
    SaveSimulatorState(directory, SimulatorState{});
    QSettings ini(path, QSettings::IniFormat);
    WriteFaultTemplate(ini);
}

SimulatorState LoadSimulatorState(const QString& directory) {
    SimulatorState state;
    const QSettings ini(StateFilePath(directory), QSettings::IniFormat);
    // An unreadable state file leaves every instrument value at its default, but the flash is
    // still read.
    if (ini.status() == QSettings::NoError) {
        ReadInstrument(ini, state);
    }
    if (auto flash = ReadFlash(directory)) {
        state.flash.Restore(std::move(*flash));
    } else {
        state.flash = DemoFlash();  // a directory that cannot keep it still gets a new one
    }
    // The running program's memory is rebuilt from the loaded flash. A saved "main" becomes boot
    // when the flash holds no main program.
    StartProgram(state, state.program);
    return state;
}

bool SaveSimulatorState(const QString& directory, const SimulatorState& state) {
    // Only [instrument] and [clock] keys are set; other keys already in the file, such as
    // [faults], stay as they are.
    QSettings ini(StateFilePath(directory), QSettings::IniFormat);
    const auto put = [&ini](const char* key, const std::string& value) {
        ini.setValue(QLatin1String(key), QString::fromLatin1(value));
    };
    ini.setValue("instrument/program", ProgramText(state.program));
    put("instrument/loaderVersion", state.loaderVersion);
    put("instrument/bootVersion", state.bootVersion);
    put("instrument/serialNumber", state.serialNumber);
    put("instrument/modelAnswer", state.modelAnswer);
    put("instrument/interfaceVersion", state.interfaceVersion);
    put("instrument/identityBlock", state.identityBlock);
    ini.setValue("instrument/marks", MarksText(state.marks));
    WriteClock(ini, state.clock);
    // Syncing now makes the status below reflect whether the file could actually be written.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool SaveFlash(const QString& directory, const FlashMemory& flash) {
    // Written beside and renamed over the old file: a killed program never leaves half a
    // flash. Not synced to the disk: no test or demonstration needs that, and it costs more
    // than a whole group's exchanges.
    const QString path = FlashFilePath(directory);
    const QString part = path + QLatin1String(kPartFileSuffix);
    QFile file(part);
    const auto& bytes = flash.Bytes();
    const auto size = static_cast<qint64>(bytes.size());
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(reinterpret_cast<const char*>(bytes.data()), size) == size &&
                         file.flush();
    file.close();
    std::error_code error;
    if (written) {
        // std::filesystem::rename replaces an existing target, so the old flash file is swapped
        // for the new one in a single step.
        std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                                std::filesystem::path(path.toStdU16String()), error);
    }
    // On any failure the .part file is removed and the previous flash file is left unchanged.
    if (!written || error) {
        QFile::remove(part);
        return false;
    }
    return true;
}

}  // namespace korvex
