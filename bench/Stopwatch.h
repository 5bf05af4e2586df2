#pragma once

// Wall time and the process's processor time of a bench step, in milliseconds. The machine may be
// shared, so the benches take their ratios on processor time, which other programs' load does not
// inflate.
#include <QElapsedTimer>
#include <algorithm>
#include <ctime>

namespace bench_support {

inline double cpuMs()
{
    std::timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Times {
    double wall = 1e300;
    double cpu = 1e300;
};

// The better of two figures each: a round's times kept against the best so far.
inline Times fastest(const Times& a, const Times& b)
{
    return {std::min(a.wall, b.wall), std::min(a.cpu, b.cpu)};
}

class Stopwatch {
public:
    Stopwatch()
        : m_cpu0(cpuMs())
    {
        m_wall.start();
    }
    Times elapsed() const { return {m_wall.nsecsElapsed() / 1e6, cpuMs() - m_cpu0}; }

private:
    QElapsedTimer m_wall;
    double m_cpu0;
};

} // namespace bench_support
