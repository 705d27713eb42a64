// A call from native code into a Lua function through LuaManager's wrapper,
// as scene handlers and expression nodes make them every frame: the time per
// call and the bytes of Lua garbage each call leaves (the collector stays
// stopped during play, so that garbage piles up until a forced collection).
//
// The manager starts in a temporary working folder whose start-up script
// defines the called functions.
#include "app/LuaManager.h"
#include "platform/Paths.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const startupScript =
    "function init() end\n"
    "function noop() end\n"
    "function handler(x, y, name, pressed) if pressed then return x + y end end\n"
    "function answer(n) return n > 1 end\n"
    "function fill(numbers) numbers:push_back(1) end\n";

class LuaCallBench {
public:
    LuaCallBench()
    {
        char previous[4096];
        if (getcwd(previous, sizeof previous)) m_previousFolder = previous;
        std::string pattern = platform::temporaryFolder() + "orrelind-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        m_folder = pattern;
        mkdir((m_folder + "/script").c_str(), 0700);
        std::ofstream(m_folder + "/script/init.lua") << startupScript;
        if (chdir(m_folder.c_str()) != 0) return;
        m_manager = LuaManager::getInstance();
    }

    ~LuaCallBench()
    {
        LuaManager::destroyInstance();
        if (!m_previousFolder.empty() && chdir(m_previousFolder.c_str()) != 0) return;
        std::remove((m_folder + "/script/init.lua").c_str());
        rmdir((m_folder + "/script").c_str());
        rmdir(m_folder.c_str());
    }

    LuaManager* manager() const { return m_manager; }

private:
    std::string m_previousFolder;
    std::string m_folder;
    LuaManager* m_manager = nullptr;
};

long luaBytes(lua_State* state)
{
    return lua_gc(state, LUA_GCCOUNT, 0) * 1024L + lua_gc(state, LUA_GCCOUNTB, 0);
}

template <class Call>
void measureCalls(benchmark::State& state, Call call)
{
    LuaCallBench bench;
    if (!bench.manager()) {
        state.SkipWithError("the Lua manager did not start");
        return;
    }
    lua_State* lua = bench.manager()->getLuaState();
    // What a first call sets up once (the function's own values, the state's
    // tables) is not garbage of each call.
    call(*bench.manager());
    const long before = luaBytes(lua);
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(*bench.manager()));
    }
    const long garbage = luaBytes(lua) - before;
    state.counters["garbage_bytes_per_call"] =
        benchmark::Counter(static_cast<double>(garbage), benchmark::Counter::kAvgIterations);
    state.counters["seconds_per_call"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LuaCallNoArguments(benchmark::State& state)
{
    measureCalls(state, [](LuaManager& manager) { return manager.call("noop"); });
}
BENCHMARK(BM_LuaCallNoArguments);

void BM_LuaCallNumbersStringAndBool(benchmark::State& state)
{
    const std::string name = "Background";
    measureCalls(state, [&name](LuaManager& manager) { return manager.call("handler", 12.5f, 40.0f, name, true); });
}
BENCHMARK(BM_LuaCallNumbersStringAndBool);

void BM_LuaCallForBool(benchmark::State& state)
{
    measureCalls(state, [](LuaManager& manager) { return manager.callForBool("answer", 3); });
}
BENCHMARK(BM_LuaCallForBool);

// An object argument: the same object passed on every call.
void BM_LuaCallWithObject(benchmark::State& state)
{
    std::vector<std::uint32_t> numbers;
    measureCalls(state, [&numbers](LuaManager& manager) {
        numbers.clear();
        return manager.call("fill", &numbers);
    });
}
BENCHMARK(BM_LuaCallWithObject);

}  // namespace
