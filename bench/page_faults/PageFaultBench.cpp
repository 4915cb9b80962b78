// The first write to each page of fresh memory against mapping the pages in one call beforehand:
// the figure behind the window mapping its new backing store before its first paint.
#include "ui/WindowSize.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The game's backing store at four bytes a pixel, shared memory as the X server gives it.
constexpr std::size_t kBytes = std::size_t(ui::kClientWidth) * ui::kClientHeight * 4;

void BM_WriteFreshPages(benchmark::State &state, bool mapFirst)
{
    const std::size_t page = sysconf(_SC_PAGESIZE);
    for (auto _ : state) {
        state.PauseTiming();
        void *memory = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            state.SkipWithError("no memory");
            break;
        }
        state.ResumeTiming();
        if (mapFirst && madvise(memory, kBytes, MADV_POPULATE_WRITE) != 0) {
            state.SkipWithError("this kernel cannot map pages in advance");
            break;
        }
        auto *bytes = static_cast<volatile char *>(memory);
        for (std::size_t offset = 0; offset < kBytes; offset += page)
            bytes[offset] = 1;
        state.PauseTiming();
        munmap(memory, kBytes);
        state.ResumeTiming();
    }
    state.counters["per_page"] = benchmark::Counter(double((kBytes + page - 1) / page),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_WriteFreshPages, fault_each_page, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteFreshPages, mapped_in_one_call, true)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
