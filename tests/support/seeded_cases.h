// Seeded random cases for the mutation tests: one generator per case from a
// fixed seed, replay of a single case, and the case named when the process dies.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>

namespace testenv {

// A small generator with the same sequence on every machine and compiler.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A number in [0, n); 0 when n is 0.
    std::uint64_t below(std::uint64_t n) { return n ? next() % n : 0; }
    // A number in [lo, hi].
    qsizetype between(qsizetype lo, qsizetype hi) {
        return lo + static_cast<qsizetype>(below(static_cast<std::uint64_t>(hi - lo + 1)));
    }
    bool oneIn(std::uint64_t n) { return below(n) == 0; }
    QByteArray bytes(qsizetype count);

private:
    std::uint64_t state_;
};

// Runs `count` seeded cases of one test. The seed is fixed unless
// TRELK_MUTATION_SEED gives another; TRELK_MUTATION_CASE runs only that case.
// While a case runs, a sanitizer report, a crash or more than `secondsPerCase`
// seconds in it prints the case and how to replay it before the process ends.
class SeededCases {
public:
    // Made inside the test it serves, whose name it gives in its messages.
    explicit SeededCases(int count, unsigned secondsPerCase = 10);
    ~SeededCases();
    SeededCases(const SeededCases&) = delete;
    SeededCases& operator=(const SeededCases&) = delete;

    int first() const { return first_; }
    int end() const { return end_; }
    // The generator of case `index` (of the stream `stream`, for tests that run
    // several series of cases in one process), and the case made current.
    Rng start(int index, std::uint64_t stream = 0);
    // "seed S case I", with the environment and filter that replay it.
    std::string current() const;

private:
    std::string replayFilter() const;
    std::string test_;
    std::uint64_t seed_;
    int first_ = 0;
    int end_ = 0;
    int index_ = -1;
    unsigned seconds_;
};

}  // namespace testenv
