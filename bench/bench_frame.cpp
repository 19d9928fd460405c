// One pass of the game's loop (update, draw, events) on each of its screens, the memory floor of
// a full redraw, and the start-up to the first frame. Headless on SDL's dummy drivers; run from
// the build folder, where Resources lies. The game logs to standard output, so the measured
// loops write to /dev/null; the table and the summary still reach the terminal.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "algorithm/AlgorithmHelper.h"
#include "algorithm/Random.h"
#include "app/Application.h"
#include "board/GameBoard.h"
#include "objects/AOJewel.h"
#include "render/SDLRenderer.h"
#include "render/ScreenConverter.h"
#include "tests/support/BoardState.h"
#include "tests/support/GameInput.h"
#include "tests/support/QuietStdout.h"

namespace {

constexpr unsigned kCascadeSeed = 12345;  // the same deals in every run
constexpr int kRepetitions = 5;           // the summary compares medians of these
constexpr int kSettlePassLimit = 2000;    // passes a scene may take to come to rest
// Passes from a deal to the next: the staggered fall of a dealt board lasts 110 to 130 passes,
// so a window is jewels in flight, their landings, the settle and a few still frames. A deal
// into a board still in flight would lift it ever higher, so every window ends at rest.
constexpr int kCascadeWindow = 140;
constexpr int kCascadePasses = kCascadeWindow * 10;  // ten windows per repetition
constexpr int kPacedPasses = 150;                    // 12 ms each, about 2 s per repetition
// Where the pointer rests during play: over the side panel, on no button, fully visible.
constexpr Uint16 kRestingPointerX = 110;
constexpr Uint16 kRestingPointerY = 110;
constexpr std::size_t kScreenBytes = std::size_t{kScreenWidth} * kScreenHeight * 4;
// A full redraw moves about three screens of pixels: the clear, the background and the frame.
constexpr int kFloorCopies = 3;
constexpr const char* kFirstFrameFlag = "--first-frame";
constexpr int kStartUps = 5;  // fresh processes per repetition

using Clock = std::chrono::steady_clock;

// The whole game, started once per process as the game starts.
void StartGameOnce() {
    static const bool started = [] {
        const QuietStdout silence;
        Init();
        return true;
    }();
    benchmark::DoNotOptimize(started);
}

// Leaves the title screen with a click, as a player does, and lets the board come to rest.
bool EnterRestingPlay() {
    StartGameOnce();
    const QuietStdout silence;
    SDL_WarpMouse(kRestingPointerX, kRestingPointerY);
    if (AppState == Title)
        PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, kRestingPointerX, kRestingPointerY);
    if (gameBoard->paused) PushKey(SDLK_p);
    for (int pass = 0; pass < kSettlePassLimit; ++pass) {
        RunPassWork();
        if (AppState == Playing && !gameBoard->paused && BoardIsStill(*gameBoard)) return true;
    }
    return false;
}

void RunPasses(benchmark::State& state) {
    const QuietStdout silence;
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(RunPassWork());
}

void BM_PassTitle(benchmark::State& state) {
    StartGameOnce();
    if (AppState != Title) {
        state.SkipWithError("the title screen has been left already in this process");
        return;
    }
    RunPasses(state);
}

void BM_PassAtRest(benchmark::State& state) {
    if (!EnterRestingPlay()) {
        state.SkipWithError("the board did not come to rest");
        return;
    }
    RunPasses(state);
}

// The same pass with the game's own pacing between passes, untimed. In the 1 ms sleeps the
// caches go cold, as they do in the running game, so this is the figure its idle CPU follows.
void BM_PassAtRestPaced(benchmark::State& state) {
    if (!EnterRestingPlay()) {
        state.SkipWithError("the board did not come to rest");
        return;
    }
    const QuietStdout silence;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(RunPassWork());
        state.PauseTiming();
        WaitForNextPass();
        state.ResumeTiming();
    }
}

// Every kCascadeWindow passes the key r deals a new board, which falls in from above; the
// figure is the mean pass over whole windows of falling, landing and settling.
void BM_PassCascade(benchmark::State& state) {
    if (!EnterRestingPlay()) {
        state.SkipWithError("the board did not come to rest");
        return;
    }
    SeedRandom(kCascadeSeed);
    const QuietStdout silence;
    int pass = 0;
    for ([[maybe_unused]] auto _ : state) {
        if (pass % kCascadeWindow == 0) PushKey(SDLK_r);
        ++pass;
        benchmark::DoNotOptimize(RunPassWork());
    }
}

void BM_PassPaused(benchmark::State& state) {
    if (!EnterRestingPlay()) {
        state.SkipWithError("the board did not come to rest");
        return;
    }
    {
        const QuietStdout silence;
        PushKey(SDLK_p);
        RunPassWork();
    }
    RunPasses(state);
    const QuietStdout silence;
    PushKey(SDLK_p);
    RunPassWork();
}

// The memory traffic of one full redraw with nothing else to do: three screens copied.
void BM_MemcpyFloor(benchmark::State& state) {
    std::vector<char> sources(kScreenBytes * kFloorCopies, 1);
    std::vector<char> screen(kScreenBytes, 0);
    for ([[maybe_unused]] auto _ : state) {
        for (int i = 0; i < kFloorCopies; ++i) {
            std::memcpy(screen.data(), sources.data() + kScreenBytes * i, kScreenBytes);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kScreenBytes *
                            kFloorCopies);
}

// What a deep-colour screen (10 bits a channel) adds to each present: the game's composed frame
// converted into the window's layout. A 24-bit screen takes the frame as it is, with no copy.
void BM_DeepColourConversion(benchmark::State& state) {
    StartGameOnce();
    SDL_Surface* const frame = SDLRenderer::Instance().screen;
    SDL_Surface* const window = SDL_CreateRGBSurface(SDL_SWSURFACE, frame->w, frame->h, 32,
                                                     0x3FF00000, 0x000FFC00, 0x000003FF, 0);
    const ScreenConverter converter(*window->format);
    for ([[maybe_unused]] auto _ : state) {
        converter.Convert(*frame, *window);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(window);
}

// The child of BM_StartUpToFirstFrame, a fresh process of this program: the game's start-up and
// its first frame, then the in-process time on the pipe, which also tells the parent that the
// frame is there.
int RunFirstFrame(int reportFd) {
    const Clock::time_point start = Clock::now();
    Init();
    DrawFrame();
    const double milliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const bool reported = write(reportFd, &milliseconds, sizeof milliseconds) ==
                          static_cast<ssize_t>(sizeof milliseconds);
    // No clean-up: the figure is taken, and the game never tears down either.
    _exit(reported ? EXIT_SUCCESS : EXIT_FAILURE);
}

// From starting a new process (loader, libraries, Init) until its first frame is presented.
// Init runs once per process, so every iteration is a fresh process of this program.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    double inProcessMs = 0.0;
    for ([[maybe_unused]] auto _ : state) {
        int report[2];
        if (pipe(report) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const std::string fd = std::to_string(report[1]);
        std::fflush(stdout);
        const Clock::time_point start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            close(report[0]);
            execl("/proc/self/exe", "bench_frame", kFirstFrameFlag, fd.c_str(), nullptr);
            _exit(EXIT_FAILURE);
        }
        close(report[1]);
        double childMs = 0.0;
        // Without a child there is no writer left, and the read ends at once.
        const bool reported =
            read(report[0], &childMs, sizeof childMs) == static_cast<ssize_t>(sizeof childMs);
        const Clock::time_point firstFrame = Clock::now();
        close(report[0]);
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
        if (!reported) {
            state.SkipWithError("the start-up did not reach its first frame");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
        inProcessMs += childMs;
    }
    state.counters["init_and_frame_ms"] =
        benchmark::Counter(inProcessMs, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_MemcpyFloor)->Repetitions(kRepetitions)->DisplayAggregatesOnly();
BENCHMARK(BM_DeepColourConversion)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();
BENCHMARK(BM_PassTitle)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();
BENCHMARK(BM_PassAtRest)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();
BENCHMARK(BM_PassAtRestPaced)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kPacedPasses)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();
BENCHMARK(BM_PassCascade)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kCascadePasses)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();
BENCHMARK(BM_PassPaused)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();
BENCHMARK(BM_StartUpToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kStartUps)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly();

// The console table as usual, then each pass's median as a multiple of the floor's median.
class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only for a terminal, so that a saved run reads cleanly.
    FloorRatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.repetitions <= 1) {
                medianSeconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        const auto floor = medianSeconds.find("BM_MemcpyFloor");
        if (floor == medianSeconds.end() || floor->second <= 0.0) return;
        std::printf("\nOne pass against the memcpy floor (%d x %zu bytes, %.1f us), medians:\n",
                    kFloorCopies, kScreenBytes, floor->second * 1e6);
        for (const char* name : {"BM_PassTitle", "BM_PassAtRest", "BM_PassAtRestPaced",
                                 "BM_PassCascade", "BM_PassPaused"}) {
            const auto pass = medianSeconds.find(name);
            if (pass == medianSeconds.end()) continue;
            std::printf("  %-20s %8.1f us  %5.2f x floor\n", name, pass->second * 1e6,
                        pass->second / floor->second);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> medianSeconds;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", /*overwrite=*/0);
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    // Line by line, as the game writes its log.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc == 3 && std::strcmp(argv[1], kFirstFrameFlag) == 0) {
        return RunFirstFrame(std::atoi(argv[2]));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
