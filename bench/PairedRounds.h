#pragma once

// Two ways of doing the same work timed in paired blocks, so that a busy machine moves both alike:
// every round runs each block both ways, one right after the other, each way going first every
// other block, so that neither always inherits the other's leftovers. The figure is the median of
// the blocks' processor-time ratios; the best round of each way is kept beside it.
#include "Stopwatch.h"

#include <QList>
#include <algorithm>
#include <cstdio>

namespace bench_support {

struct PairedRounds {
    Times best[2];         // the best round of each way (sums over its blocks)
    QList<double> ratios;  // ours / plain, one a block and round, in rising order
    double median() const { return ratios.at(ratios.size() / 2); }
};

// prepare(block) readies a block for both ways (false ends the bench: the result has no ratios);
// ours(block) and plain(block) each give their times; settle(round, block) runs after the pair.
template <class Prepare, class Ours, class Plain, class Settle>
PairedRounds runPairedRounds(int rounds, int blocks, Prepare prepare, Ours ours, Plain plain, Settle settle)
{
    PairedRounds result;
    for (int round = 0; round < rounds; ++round) {
        Times total[2]{{0, 0}, {0, 0}};
        for (int block = 0; block < blocks; ++block) {
            if (!prepare(block))
                return {};
            Times a;
            Times b;
            if ((round + block) % 2 == 0) {
                a = ours(block);
                b = plain(block);
            } else {
                b = plain(block);
                a = ours(block);
            }
            settle(round, block);
            if (b.cpu > 0)
                result.ratios.append(a.cpu / b.cpu);
            total[0].cpu += a.cpu;
            total[0].wall += a.wall;
            total[1].cpu += b.cpu;
            total[1].wall += b.wall;
        }
        result.best[0] = fastest(result.best[0], total[0]);
        result.best[1] = fastest(result.best[1], total[1]);
    }
    std::sort(result.ratios.begin(), result.ratios.end());
    return result;
}

// The figures of both ways, labelled: ourLabel names our way's line, plainLabel the plain way's,
// ratioLabel the ratio's; goal is the ratio the bench holds to.
inline void printPairedRounds(const PairedRounds& r, const char* ourLabel, const char* plainLabel,
                              const char* ratioLabel, double goal)
{
    std::printf("  %-24s: %8.1f ms processor, %8.1f ms wall (best round)\n", ourLabel, r.best[0].cpu, r.best[0].wall);
    std::printf("  %-24s: %8.1f ms processor, %8.1f ms wall (best round)\n", plainLabel, r.best[1].cpu,
                r.best[1].wall);
    std::printf("  %-24s: %.3f processor, %.3f wall\n", "ratio of best rounds", r.best[0].cpu / r.best[1].cpu,
                r.best[0].wall / r.best[1].wall);
    std::printf("  %-24s: %.3f (goal <= %.1f; median of %lld paired blocks, range %.3f to %.3f)\n", ratioLabel,
                r.median(), goal, static_cast<long long>(r.ratios.size()), r.ratios.front(), r.ratios.back());
}

} // namespace bench_support
