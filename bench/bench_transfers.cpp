#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>

#include "base/event_pump.h"
#include "base/file_utils.h"
#include "base/wait.h"
#include "groups/group_image.h"
#include "link/instrument.h"
#include "simulator/simulated_port.h"
#include "support/full_group.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"

using namespace korvex;

namespace {

using SteadyClock = std::chrono::steady_clock;

// A transfer watched by nobody: the benchmarks measure the exchange, not a display.
class SilentContext : public TransferContext {
  public:
    void SetCaption(std::string_view) override {}
    void SetProgressText(std::string_view) override {}
    void SetProgressRange(int, int) override {}
    void SetProgressPosition(int) override {}
    void StepProgress() override {}
};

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

// A full group (ten plans of 140 channels) made once: the loader in the start folder and
// the record file the send transfer streams.
struct FullGroup {
    FullGroup() {
        dirs.startDir = QDir::toNativeSeparators(root.path());
        dirs.channelPlanDir = JoinPath(dirs.startDir, "library");
        dirs.tempDir = JoinPath(dirs.startDir, "temp");
        QDir().mkpath(dirs.channelPlanDir);
        QDir().mkpath(dirs.tempDir);
        const std::vector<QString> names = test::WriteFullPlans(dirs.tempDir, 10);
        ready = !names.empty() && test::WriteTestLoader(JoinPath(dirs.startDir, "loaderF.hex")) &&
                MakeGroupImage(names, dirs, recordPath) == 0;
    }

    QTemporaryDir root;
    WorkDirectories dirs;
    QString recordPath;
    bool ready = false;
};

FullGroup& TheFullGroup() {
    static FullGroup group;
    return group;
}

// One instrument per run, so every run programs a fresh one.
struct FreshInstrument {
    explicit FreshInstrument(int latencyMs) : port(memory.path()) {
        port.Device().Faults().latencyMs = latencyMs;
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

// Sends the full group with kind 116 once per run; false when it did not succeed.
bool SendFullGroup(benchmark::State& state, int latencyMs, long& exchanges, double& seconds) {
    state.PauseTiming();
    FreshInstrument fresh(latencyMs);
    SilentContext context;
    TransferDriver driver(context, fresh.instrument->Commands(), TheFullGroup().dirs);
    driver.Start(kSendGroupRunning, TheFullGroup().recordPath);
    const long before = fresh.counter->writes;
    state.ResumeTiming();
    const auto start = SteadyClock::now();
    driver.Tick();
    seconds += std::chrono::duration<double>(SteadyClock::now() - start).count();
    exchanges += fresh.counter->writes - before;
    return fresh.found && driver.TransferResult() == 0;
}

void SendGroup(benchmark::State& state, int latencyMs) {
    SetTimeScale(0);
    if (!TheFullGroup().ready) {
        state.SkipWithError("the full group could not be made");
        return;
    }
    long exchanges = 0;
    double seconds = 0;
    for (auto _ : state) {
        if (!SendFullGroup(state, latencyMs, exchanges, seconds)) {
            state.SkipWithError("the group was not sent");
            return;
        }
    }
    state.counters["exchanges"] =
        benchmark::Counter(static_cast<double>(exchanges), benchmark::Counter::kAvgIterations);
    if (latencyMs > 0) {
        // The ideal: every exchange costs exactly its latency and nothing else.
        state.counters["ratio"] = seconds / (static_cast<double>(exchanges) * latencyMs / 1000.0);
    }
}

}  // namespace

// Kind 116 of a full group against an instrument that answers at once, waits scaled to 0:
// what the program itself spends on about 1 250 records.
static void BM_SendGroupFull(benchmark::State& state) {
    SendGroup(state, 0);
}
BENCHMARK(BM_SendGroupFull)->Unit(benchmark::kMillisecond);

// The same with 1 ms per report each way (2 ms an exchange): the ratio to the ideal.
static void BM_SendGroupLatency(benchmark::State& state) {
    SendGroup(state, 2);
}
BENCHMARK(BM_SendGroupLatency)->Unit(benchmark::kMillisecond)->Iterations(3);

// Cancel pressed while a plan receive waits for an answer that never comes: the time from the
// press to the end of the transfer.
static void BM_CancelDuringRead(benchmark::State& state) {
    QTemporaryDir folder;
    for (auto _ : state) {
        FreshInstrument fresh(0);
        fresh.port.Device().Faults().dropAnswers = 1000;
        SilentContext context;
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
