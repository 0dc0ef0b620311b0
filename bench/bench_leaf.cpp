// Per-call costs of the small engine services the game calls every frame or every draw.
#include <benchmark/benchmark.h>

#include "engine/random/Random.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

namespace {

void BM_RandomRangeInt(benchmark::State& state) {
    engine::Random r(1);
    for (auto _ : state) benchmark::DoNotOptimize(r.Range(0, 100));
}
BENCHMARK(BM_RandomRangeInt);

void BM_RandomRangeFloat(benchmark::State& state) {
    engine::Random r(1);
    for (auto _ : state) benchmark::DoNotOptimize(r.Range(-1.0f, 1.0f));
}
BENCHMARK(BM_RandomRangeFloat);

void BM_DateTimeToCivil(benchmark::State& state) {
    engine::DateTime t = engine::DateTime::FromCivil(2026, 12, 23, 10);
    int y, mo, d, h, mi, s;
    for (auto _ : state) {
        t.ToCivil(y, mo, d, h, mi, s);
        benchmark::DoNotOptimize(y + mo + d + h + mi + s);
        t.ticks += engine::DateTime::TicksPerSecond;
    }
}
BENCHMARK(BM_DateTimeToCivil);

void BM_SystemClockNow(benchmark::State& state) {
    engine::SystemClock clock;
    for (auto _ : state) benchmark::DoNotOptimize(clock.Now());
}
BENCHMARK(BM_SystemClockNow);

// The stored form goes through the zone rules twice (offset of a local and of a UTC moment).
void BM_StoredFormRoundTripSystemClock(benchmark::State& state) {
    engine::SystemClock clock;
    const engine::DateTime t = engine::DateTime::FromCivil(2026, 12, 23, 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::FromBinaryLocal(engine::ToBinaryLocal(t, clock), clock));
}
BENCHMARK(BM_StoredFormRoundTripSystemClock);

}  // namespace

BENCHMARK_MAIN();
