// Sudoku puzzles made in process, from a fresh solution to the last clue pass, at the default
// clue limit (50) and at 30, with each clue strategy; the clue counts come with the rate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "sudoku/clue_generator.h"
#include "sudoku/fill.h"

namespace {

using pairs::sudoku::clueGenerator;

void BM_SudokuPuzzle(benchmark::State& state) {
    const auto type = static_cast<clueGenerator>(state.range(0));
    const auto maxClues = static_cast<int32_t>(state.range(1));
    engine::SeededRandom random(1);
    std::vector<int32_t> counts;
    for (auto _ : state) {
        pairs::sudoku::Grid grid;
        pairs::sudoku::generate(grid, random);
        pairs::sudoku::getClues(grid, type, maxClues, random);
        counts.push_back(pairs::sudoku::clues(grid));
    }
    std::sort(counts.begin(), counts.end());
    state.counters["puzzles/s"] =
        benchmark::Counter(static_cast<double>(counts.size()), benchmark::Counter::kIsRate);
    state.counters["clues_min"] = counts.front();
    state.counters["clues_median"] = counts[counts.size() / 2];
    state.counters["clues_max"] = counts.back();
}
BENCHMARK(BM_SudokuPuzzle)
    ->ArgNames({"strategy", "maxClues"})
    ->Args({static_cast<int>(clueGenerator::simple), 50})
    ->Args({static_cast<int>(clueGenerator::efficient), 50})
    ->Args({static_cast<int>(clueGenerator::simple), 30})
    ->Args({static_cast<int>(clueGenerator::efficient), 30})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
