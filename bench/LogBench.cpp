// What a log line costs on a disabled channel (one flag test, nothing
// formatted) against an enabled channel whose only appender does nothing.
#include "app/log/log_channel.h"
#include "app/log/log_line.h"
#include "app/log/log_manager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class LogBench {
public:
    LogBench()
    {
        manager_.flush();
        manager_.addAppender(
            "*", [](const std::string&, const std::string& text) { benchmark::DoNotOptimize(text.data()); }, 0);
        manager_.enable("off", false);
    }

    const log_channel& on() const { return on_; }
    const log_channel& off() const { return off_; }

private:
    log_manager manager_;
    log_channel on_{"on", manager_};
    log_channel off_{"off", manager_};
};

void logTypicalLine(benchmark::State& state, const log_channel& channel)
{
    const std::string scene = "HiddenObjectScene_Library";
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        log_line(channel) << "Scene::startComing - scene <" << scene << "> frame " << frame << " at "
                          << 1.25 * frame;
    }
}

void BM_LogLineDisabledChannel(benchmark::State& state)
{
    LogBench bench;
    logTypicalLine(state, bench.off());
}
BENCHMARK(BM_LogLineDisabledChannel);

void BM_LogLineEnabledChannelNullAppender(benchmark::State& state)
{
    LogBench bench;
    logTypicalLine(state, bench.on());
}
BENCHMARK(BM_LogLineEnabledChannelNullAppender);

}  // namespace
