// What one curve evaluation costs per call, for short and long curves. The
// segment search is a bisection, so 1,000 keys should cost a few steps more
// than 4, not 250 times as much.
#include "engine/animation/ParameterCurve.h"

#include <benchmark/benchmark.h>

namespace {

void evaluateCurve(benchmark::State& state, IParameterCurve::Interpolation interpolation)
{
    const int keyCount = static_cast<int>(state.range(0));
    ParameterCurve curve;
    for (int k = 0; k < keyCount; ++k)
        curve.addKey(0.5f * static_cast<float>(k + 1), (k % 2) ? -3.0f : 5.0f, interpolation);
    curve.initStartValue(10.0f);

    // Sample times spread over the whole curve, so every segment is visited.
    const float length = curve.getLength();
    const float step = length / 97.0f;
    float time = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.evaluate(time, false));
        time += step;
        if (time > length)
            time -= length;
    }
}

void BM_CurveLinear(benchmark::State& state)
{
    evaluateCurve(state, IParameterCurve::LINEAR);
}

void BM_CurveSpline(benchmark::State& state)
{
    evaluateCurve(state, IParameterCurve::SPLINE);
}

} // namespace

BENCHMARK(BM_CurveLinear)->Arg(4)->Arg(1000);
BENCHMARK(BM_CurveSpline)->Arg(4)->Arg(1000);
