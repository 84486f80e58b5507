#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "base/event_pump.h"
#include "base/file_utils.h"
#include "base/wait.h"
#include "groups/group_image.h"
#include "link/instrument.h"
#include "simulator/simulated_instrument.h"
#include "simulator/simulated_port.h"
#include "support/full_firmware.h"
#include "support/full_group.h"
#include "support/recording_context.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"

using namespace korvex;

namespace {

using SteadyClock = std::chrono::steady_clock;

// Counts the reports written, so a run can be set against its ideal time.
class CountingPort : public HidPort {
  public:
    explicit CountingPort(SimulatedPort& port) : port_(port) {}
    bool Open(const std::string& product) override { return port_.Open(product); }
    bool IsOpen() const override { return port_.IsOpen(); }
    bool Write(const Report& report) override {
        ++writes;
        return port_.Write(report);
    }
    ReadStatus Read(Report& report, int timeoutMs) override {
        return port_.Read(report, timeoutMs);
    }
    void Close() override { port_.Close(); }

    long writes = 0;

  private:
    SimulatedPort& port_;
};

// What a benchmark sends, made once: the files in a start folder (always with the loader) and
// the kind that sends them.
struct Workload {
    Workload() {
        dirs.startDir = QDir::toNativeSeparators(root.path());
        dirs.channelPlanDir = JoinPath(dirs.startDir, "library");
        dirs.tempDir = JoinPath(dirs.startDir, "temp");
        QDir().mkpath(dirs.channelPlanDir);
        QDir().mkpath(dirs.tempDir);
        ready = test::WriteTestLoader(JoinPath(dirs.startDir, "loaderF.hex"));
    }

    QTemporaryDir root;
    WorkDirectories dirs;
    int kind = 0;
    QString path;
    bool ready = false;
};

// A full group (ten plans of 140 channels) and the record file kind 116 streams.
Workload& TheFullGroup() {
    static Workload group = [] {
        Workload made;
        made.kind = kSendGroupRunning;
        const std::vector<QString> names = test::WriteFullPlans(made.dirs.tempDir, 10);
        made.ready =
            made.ready && !names.empty() && MakeGroupImage(names, made.dirs, made.path).Ok();
        return made;
    }();
    return group;
}

// A firmware file of 1 MB, every record from segment 9000 on, which kind 273 streams.
Workload& TheFullFirmware() {
    static Workload firmware = [] {
        Workload made;
        made.kind = kUpgradeFirmware;
        made.path = JoinPath(made.dirs.startDir, "full.kv12");
        made.ready = made.ready && test::WriteFullFirmware(made.path, 1024 * 1024);
        return made;
    }();
    return firmware;
}

// Kind 40: every logger into one file.
Workload& TheAllLoggersFile() {
    static Workload loggers = [] {
        Workload made;
        made.kind = kReceiveAllLoggersOneFile;
        made.path = JoinPath(made.dirs.startDir, "all.log");
        return made;
    }();
    return loggers;
}

// One instrument per run, so every run programs a fresh one.
struct FreshInstrument {
    FreshInstrument() : port(memory.path()) {
        auto counting = std::make_unique<CountingPort>(port);
        counter = counting.get();
        instrument.emplace(std::move(counting));
        found = instrument->Hid().FindDevice();
    }

    QTemporaryDir memory;
    SimulatedPort port;
    CountingPort* counter = nullptr;
    std::optional<Instrument> instrument;
    bool found = false;
};

// What a fresh instrument is given before the measured transfer, at zero latency; false when
// that failed.
using Preparation = std::function<bool(FreshInstrument&)>;

// Runs the workload's transfer once; false when it did not succeed.
bool RunOnce(benchmark::State& state, const Workload& work, int latencyMs,
             const Preparation& prepare, long& exchanges, double& seconds) {
    state.PauseTiming();
    FreshInstrument fresh;
    if (prepare && !prepare(fresh)) {
        state.ResumeTiming();
        return false;
    }
    fresh.port.Device().Faults().latencyMs = latencyMs;
    test::RecordingContext context;
    TransferDriver driver(context, fresh.instrument->Commands(), work.dirs);
    driver.Start(work.kind, work.path);
    const long before = fresh.counter->writes;
    state.ResumeTiming();
    const auto start = SteadyClock::now();
    driver.Tick();
    seconds += std::chrono::duration<double>(SteadyClock::now() - start).count();
    exchanges += fresh.counter->writes - before;
    return fresh.found && driver.TransferResult() == 0;
}

// Waits scaled to 0: the exchanges per run and, with a latency, the ratio of the time taken to
// the ideal, where every exchange costs exactly its latency and nothing else.
void Measure(benchmark::State& state, const Workload& work, int latencyMs,
             const Preparation& prepare = {}) {
    SetTimeScale(0);
    if (!work.ready) {
        state.SkipWithError("the files to send could not be made");
        return;
    }
    long exchanges = 0;
    double seconds = 0;
    for (auto _ : state) {
        if (!RunOnce(state, work, latencyMs, prepare, exchanges, seconds)) {
            state.SkipWithError("the transfer did not succeed");
            return;
        }
    }
    state.counters["exchanges"] =
        benchmark::Counter(static_cast<double>(exchanges), benchmark::Counter::kAvgIterations);
    if (latencyMs > 0) {
        state.counters["ratio"] = seconds / (static_cast<double>(exchanges) * latencyMs / 1000.0);
    }
}

}  // namespace

// Kind 116 of a full group against an instrument that answers at once, waits scaled to 0:
// what the program itself spends on about 1 250 records.
static void BM_SendGroupFull(benchmark::State& state) {
    Measure(state, TheFullGroup(), 0);
}
BENCHMARK(BM_SendGroupFull)->Unit(benchmark::kMillisecond);

// The same with 1 ms per report each way (2 ms an exchange): the ratio to the ideal.
static void BM_SendGroupLatency(benchmark::State& state) {
    Measure(state, TheFullGroup(), 2);
}
BENCHMARK(BM_SendGroupLatency)->Unit(benchmark::kMillisecond)->Iterations(3);

// Kind 273 of a 1 MB firmware file with 1 ms per report each way, waits scaled to 0: the ratio
// to the ideal. A real upgrade of that file adds its 16 s of waits to the exchanges' time.
static void BM_UpgradeLatency(benchmark::State& state) {
    Measure(state, TheFullFirmware(), 2);
}
BENCHMARK(BM_UpgradeLatency)->Unit(benchmark::kMillisecond)->Iterations(2);

// The full group sent as the program sends it, and every logger slot a BER logger (type 4,
// the most columns) over one of its ten plans of 140 channels, so the plan queries answer.
bool FillEveryLoggerSlot(FreshInstrument& fresh) {
    const Workload& group = TheFullGroup();
    test::RecordingContext context;
    TransferDriver send(context, fresh.instrument->Commands(), group.dirs);
    send.Start(group.kind, group.path);
    SimulatorState& memory = fresh.port.Device().State();
    if (!group.ready || !fresh.found || send.Tick() != kTransferSucceeded || memory.plans.empty()) {
        return false;
    }
    for (std::size_t slot = 0; slot < memory.loggers.size(); ++slot) {
        memory.loggers[slot].stored = true;
        memory.loggers[slot].type = 4;
        memory.loggers[slot].plan = static_cast<int>(slot % memory.plans.size());
    }
    return true;
}

// Kind 40 of 55 loggers over plans of 140 channels with 1 ms per report each way, waits scaled
// to 0: the ratio to the ideal. A real receive adds 10 ms of pause per channel.
static void BM_ReceiveAllLoggersLatency(benchmark::State& state) {
    Measure(state, TheAllLoggersFile(), 2, FillEveryLoggerSlot);
}
BENCHMARK(BM_ReceiveAllLoggersLatency)->Unit(benchmark::kMillisecond)->Iterations(2);

// Cancel pressed while a plan receive waits for an answer that never comes: the time from the
// press to the end of the transfer.
static void BM_CancelDuringRead(benchmark::State& state) {
    QTemporaryDir folder;
    for (auto _ : state) {
        FreshInstrument fresh;
        fresh.port.Device().Faults().dropAnswers = 1000;
        test::RecordingContext context;
        TransferDriver driver(context, fresh.instrument->Commands(), WorkDirectories{});
        driver.StartWithValue(kReceivePlan, JoinPath(folder.path(), "plan.c12"), 0);
        const auto start = SteadyClock::now();
        std::optional<SteadyClock::time_point> pressed;
        SetEventPump([&] {
            // Well inside the first read's wait: the query has gone and no answer will come.
            if (!pressed && SteadyClock::now() - start > std::chrono::milliseconds(50)) {
                pressed = SteadyClock::now();
                driver.Cancel();
            }
        });
        driver.Tick();
        SetEventPump({});
        if (!pressed || driver.TransferResult() != -98) {
            state.SkipWithError("the receive did not end by Cancel");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(SteadyClock::now() - *pressed).count());
    }
}
BENCHMARK(BM_CancelDuringRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
