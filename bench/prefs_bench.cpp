// Time per preference set on the real disk store: as the caller sees it (the store's writer
// thread commits it), and until it is committed and synced. Also the most heap SQLite holds
// while a store opens and saves a first value.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace {

class SilentLog : public engine::Log {
public:
    void write(engine::LogLevel, std::string_view) override {}
};

// A store in a fresh folder under /tmp, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        char name[] = "/tmp/pairs-prefs-bench-XXXXXX";
        if (mkdtemp(name)) dir_ = name;
        store_.emplace(dir_ / "prefs.sqlite", log_);
    }
    ~ScratchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    platform::SqlitePrefStore& operator*() { return *store_; }

private:
    std::filesystem::path dir_;
    SilentLog log_;
    std::optional<platform::SqlitePrefStore> store_;
};

void BM_SetIntSameKey(benchmark::State& state) {
    ScratchStore store;
    int32_t i = 0;
    for (auto _ : state) (*store).setInt("numsesiones", ++i);
}
BENCHMARK(BM_SetIntSameKey)->Unit(benchmark::kMicrosecond);

void BM_SetIntUntilOnDisk(benchmark::State& state) {
    ScratchStore store;
    int32_t i = 0;
    for (auto _ : state) {
        (*store).setInt("numsesiones", ++i);
        (*store).settle();
    }
}
BENCHMARK(BM_SetIntUntilOnDisk)->Unit(benchmark::kMicrosecond);

void BM_SetStringNewKeys(benchmark::State& state) {
    ScratchStore store;
    int i = 0;
    for (auto _ : state) (*store).setString(std::to_string(i++) + "Word Search Level", "01:07.350");
}
BENCHMARK(BM_SetStringNewKeys)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    ScratchStore store;
    (*store).setInt("nivel", 3);
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("nivel"));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

void BM_OpenAndSetOne(benchmark::State& state) {
    long long peak = 0;
    for (auto _ : state) {
        sqlite3_memory_highwater(1);
        const long long before = sqlite3_memory_used();
        {
            ScratchStore store;
            (*store).setInt("numsesiones", 1);
            peak = std::max(peak, sqlite3_memory_highwater(0) - before);
        }
    }
    state.counters["sqlite_peak_KB"] = static_cast<double>(peak) / 1024;
}
BENCHMARK(BM_OpenAndSetOne)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
