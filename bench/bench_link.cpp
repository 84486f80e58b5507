#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "link/instrument.h"
#include "simulator/simulation.h"

using namespace korvex;

// One command through the whole link (report framing, stale-answer drain, write, read) and
// the simulated firmware: what every line of a transfer costs the PC side.
static void BM_SendCommandRoundTrip(benchmark::State& state) {
    QTemporaryDir directory;
    Instrument instrument(MakeSimulatedPort(directory.path()));
    if (!directory.isValid() || !instrument.Hid().FindDevice()) {
        state.SkipWithError("simulated instrument not available");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(instrument.Commands().SendCommand("*PW2"));
    }
}
BENCHMARK(BM_SendCommandRoundTrip);
