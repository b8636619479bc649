// Word-search grids generated in process: 10 × 10 with 8 words and 15 × 15 with 15 words of
// 4 to 9 letters, all eight directions. Each grid draws its words from wordsearch_words.txt
// from one seeded source; "failed" is the share of grids that gave up after every pass.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/services.h"
#include "wordsearch/word_grid.h"
#include "wordsearch/word_list.h"

namespace {

const std::vector<std::u32string>& pool() {
    static const std::vector<std::u32string> words = [] {
        const auto file = std::filesystem::path(__FILE__).parent_path() / "wordsearch_words.txt";
        std::ifstream in(file, std::ios::binary);
        return pairs::readWordList("wordsearch_words",
                                   std::string(std::istreambuf_iterator<char>(in), {}))
            .words;
    }();
    return words;
}

void generateGrids(benchmark::State& state) {
    const auto size = static_cast<int32_t>(state.range(0));
    const auto count = static_cast<int32_t>(state.range(1));
    // One random source for the run, as `pairs --generate` has.
    engine::SeededRandom random(1);
    int64_t failed = 0, resets = 0;
    pairs::WordGridGenerator g(random);
    g.size = size;
    g.enabledDirections.fill(true);
    g.triesBeforeResetting = 100;
    for (auto _ : state) {
        g.resetCount = 0;
        g.allWordData.clear();
        g.words = *pairs::drawWords(pool(), count, 9, random);
        if (!g.generate()) ++failed;
        resets += g.resetCount;
        benchmark::DoNotOptimize(g.characters.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["resets"] =
        benchmark::Counter(static_cast<double>(resets) / static_cast<double>(state.iterations()));
    state.counters["failed"] =
        benchmark::Counter(static_cast<double>(failed) / static_cast<double>(state.iterations()));
}
BENCHMARK(generateGrids)->Args({10, 8})->Args({15, 15})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
