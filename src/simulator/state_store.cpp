#include "simulator/state_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include "base/file_utils.h"

namespace korvex {
namespace {

constexpr char kBadFileSuffix[] = ".bad";

struct ProgramName {
    ProgramState program;
    const char* name;
};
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
    return {};
}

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
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QLatin1Char(',')).toLatin1().toStdString();
    }
    return value.toString().toLatin1().toStdString();
}

void ReadClock(const QSettings& ini, InstrumentClock& clock) {
    // Beyond the year 9999 a hand-edited moment would only overflow the clock's arithmetic.
    constexpr qint64 kLastMomentMs = 253402300799999;
    const QDateTime setTo = QDateTime::fromString(ini.value("clock/setTo").toString(), Qt::ISODate);
    bool numeric = false;
    const qint64 setAt = ini.value("clock/setAtMs").toLongLong(&numeric);
    if (setTo.isValid() && numeric && setAt >= 0 && setAt <= kLastMomentMs) {
        clock.Restore(setTo, setAt);
    }
}

void WriteClock(QSettings& ini, const InstrumentClock& clock) {
    if (!clock.SetTo()) {
        ini.remove("clock");
        return;
    }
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
}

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

void PrepareSimulationDirectory(const QString& directory) {
    QDir().mkpath(directory);
    const QString path = StateFilePath(directory);
    if (QFile::exists(path)) {
        if (QSettings(path, QSettings::IniFormat).status() == QSettings::NoError) {
            return;
        }
        SetAside(path);
    }
    SaveSimulatorState(directory, SimulatorState{});
    QSettings ini(path, QSettings::IniFormat);
    WriteFaultTemplate(ini);
}

SimulatorState LoadSimulatorState(const QString& directory) {
    SimulatorState state;
    const QSettings ini(StateFilePath(directory), QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        return state;
    }
    state.program = ProgramFromText(ini.value("instrument/program").toString(), state.program);
    state.mainVersion = Text(ini, "instrument/mainVersion", state.mainVersion);
    state.loaderVersion = Text(ini, "instrument/loaderVersion", state.loaderVersion);
    state.bootVersion = Text(ini, "instrument/bootVersion", state.bootVersion);
    state.serialNumber = Text(ini, "instrument/serialNumber", state.serialNumber);
    state.modelAnswer = Text(ini, "instrument/modelAnswer", state.modelAnswer);
    state.interfaceVersion = Text(ini, "instrument/interfaceVersion", state.interfaceVersion);
    state.identityBlock = Text(ini, "instrument/identityBlock", state.identityBlock);
    ReadClock(ini, state.clock);
    return state;
}

bool SaveSimulatorState(const QString& directory, const SimulatorState& state) {
    QSettings ini(StateFilePath(directory), QSettings::IniFormat);
    const auto put = [&ini](const char* key, const std::string& value) {
        ini.setValue(QLatin1String(key), QString::fromLatin1(value));
    };
    ini.setValue("instrument/program", ProgramText(state.program));
    put("instrument/mainVersion", state.mainVersion);
    put("instrument/loaderVersion", state.loaderVersion);
    put("instrument/bootVersion", state.bootVersion);
    put("instrument/serialNumber", state.serialNumber);
    put("instrument/modelAnswer", state.modelAnswer);
    put("instrument/interfaceVersion", state.interfaceVersion);
    put("instrument/identityBlock", state.identityBlock);
    WriteClock(ini, state.clock);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

}  // namespace korvex
