// The board rules on the type grid: finding lines, counting moves and dealing a board.
// Every routine logs to standard output, so the measured loops write to /dev/null instead.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "algorithm/AlgorithmHelper.h"
#include "algorithm/Random.h"

namespace {

constexpr unsigned kBoardSeed = 12345;
constexpr int kAttemptSampleBoards = 500;  // boards generated to measure attempts per board

// Sends standard output to a file descriptor while alive; flushes on both edges so that no
// line crosses over.
class RedirectedStdout {
public:
    explicit RedirectedStdout(int target) : saved(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        dup2(target, STDOUT_FILENO);
    }
    ~RedirectedStdout() {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    RedirectedStdout(const RedirectedStdout&) = delete;
    RedirectedStdout& operator=(const RedirectedStdout&) = delete;

private:
    int saved;
};

class SilencedStdout {
public:
    SilencedStdout() : null(open("/dev/null", O_WRONLY)), redirect(null) {}
    ~SilencedStdout() { close(null); }

private:
    int null;
    RedirectedStdout redirect;
};

// A board as random as a fresh fill, lines and all: the usual input of the first ProcessMatch3
// of a generation attempt.
TypeGrid RandomGrid() {
    SeedRandom(kBoardSeed);
    TypeGrid grid{};
    for (auto& cell : grid) cell = AlgorithmHelper::RandomJewelType();
    return grid;
}

// Every generation attempt ends with one move count, so counting the counter's header lines in
// the log of a run gives the number of attempts.
double MeanAttemptsPerBoard(int boards) {
    std::FILE* const log = std::tmpfile();
    if (log == nullptr) return 0.0;
    SeedRandom(kBoardSeed);
    {
        const RedirectedStdout redirect(fileno(log));
        TypeGrid grid{};
        for (int i = 0; i < boards; ++i) AlgorithmHelper::GenerateNewBoard(grid);
    }
    std::rewind(log);
    int attempts = 0;
    char line[256];
    while (std::fgets(line, sizeof line, log) != nullptr) {
        if (std::strcmp(line, "AlgorithmHelper::CountAvailableMoves\n") == 0) ++attempts;
    }
    std::fclose(log);
    return static_cast<double>(attempts) / boards;
}

void BM_ProcessMatch3(benchmark::State& state) {
    const TypeGrid input = RandomGrid();
    const SilencedStdout silence;
    for ([[maybe_unused]] auto _ : state) {
        TypeGrid grid = input;
        benchmark::DoNotOptimize(AlgorithmHelper::ProcessMatch3(grid));
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_ProcessMatch3);

void BM_CountAvailableMoves(benchmark::State& state) {
    const TypeGrid grid = RandomGrid();
    const SilencedStdout silence;
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(AlgorithmHelper::CountAvailableMoves(grid));
}
BENCHMARK(BM_CountAvailableMoves);

void BM_GenerateNewBoard(benchmark::State& state) {
    SeedRandom(kBoardSeed);
    {
        const SilencedStdout silence;
        TypeGrid grid{};
        for ([[maybe_unused]] auto _ : state) {
            AlgorithmHelper::GenerateNewBoard(grid);
            benchmark::DoNotOptimize(grid);
        }
    }
    // Measured once on its own seeded run; the benchmark body runs many times.
    static const double attemptsPerBoard = MeanAttemptsPerBoard(kAttemptSampleBoards);
    state.counters["attempts_per_board"] = attemptsPerBoard;
}
BENCHMARK(BM_GenerateNewBoard);

}  // namespace
