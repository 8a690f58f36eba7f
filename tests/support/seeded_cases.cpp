// The seeded case runner: seed and case from the environment, per-case
// generators, and the death note written from a sanitizer or alarm handler.
#include "support/seeded_cases.h"

#include <gtest/gtest.h>

#include <QString>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__) || \
    (defined(__has_feature) && (__has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)))
#include <sanitizer/common_interface_defs.h>
#define TRELK_HAS_SANITIZER_CALLBACK 1
#endif

namespace testenv {

namespace {
constexpr std::uint64_t kDefaultSeed = 20190824;

// splitmix64: each call gives the next well-mixed value of the sequence.
std::uint64_t mix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// Written before each case, read only when the process is about to die: from
// a signal handler it can only be written out as it stands.
char deathNote[512];

void writeDeathNote() {
    // The destructor empties the note, so outside a running case nothing is written; only strlen
    // and write are used because this also runs from the alarm handler.
    if (deathNote[0]) {
        const ssize_t ignored = write(STDERR_FILENO, deathNote, std::strlen(deathNote));
        (void)ignored;
    }
}

// Runs when the alarm armed by start() expires; it writes with write() and leaves with _exit(1)
// because a signal handler may only use async-signal-safe calls, so no test report or static
// destructors run.
void onAlarm(int) {
    static const char text[] = "\nA seeded case ran far too long (a hang or a busy loop):";
    const ssize_t ignored = write(STDERR_FILENO, text, sizeof text - 1);
    (void)ignored;
    writeDeathNote();
    _exit(1);
}

// An unset variable or one that is not a whole number leaves ok false and gives the default seed.
std::uint64_t seedFromEnvironment() {
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("TRELK_MUTATION_SEED").toULongLong(&ok);
    return ok ? seed : kDefaultSeed;
}
}  // namespace

std::uint64_t Rng::next() { return mix(state_); }

QByteArray Rng::bytes(qsizetype count) {
    QByteArray out(count, Qt::Uninitialized);
    // Each byte takes the low eight bits of one next() call, so bytes(n) uses n values of the
    // sequence.
    for (char& c : out) c = static_cast<char>(next() & 0xFF);
    return out;
}

SeededCases::SeededCases(int count, unsigned secondsPerCase)
    : seed_(seedFromEnvironment()), end_(count), seconds_(secondsPerCase) {
    // Outside a running test there is no test info, and test_ stays empty in every message.
    if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info())
        test_ = std::string(info->test_suite_name()) + "." + info->name();
    bool ok = false;
    const int only = qEnvironmentVariable("TRELK_MUTATION_CASE").toInt(&ok);
    // An index outside [0, count) is ignored and every case runs; with count 50 and
    // TRELK_MUTATION_CASE=7, first_ is 7 and end_ 8.
    if (ok && only >= 0 && only < count) {
        first_ = only;
        end_ = only + 1;
    }
    std::fprintf(stderr, "%s: seed %llu, cases %d to %d\n", test_.c_str(), static_cast<unsigned long long>(seed_), first_,
                 end_ - 1);
#ifdef TRELK_HAS_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(writeDeathNote);
#endif
    // The handler stays installed for the object's lifetime; start() only arms the timer.
    std::signal(SIGALRM, onAlarm);
}

SeededCases::~SeededCases() {
    // The pending alarm is cancelled before the default action returns, since SIGALRM under
    // SIG_DFL would end the process without a note.
    alarm(0);
    std::signal(SIGALRM, SIG_DFL);
#ifdef TRELK_HAS_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(nullptr);
#endif
    deathNote[0] = '\0';
}

Rng SeededCases::start(int index, std::uint64_t stream) {
    index_ = index;
    // The note is built now because neither handler can format text; anything past 511 characters
    // is cut.
    std::snprintf(deathNote, sizeof deathNote, "\n%s: %s\n", test_.c_str(), current().c_str());
    // Each call restarts the countdown, so the limit applies to one case, not to the whole run.
    alarm(seconds_);
    // The state depends only on seed, stream and index, never on earlier cases, so a case replayed
    // alone draws the same values as in a full run.
    std::uint64_t state = (seed_ ^ (stream * 0xD1B54A32D192ED03u)) + static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15u;
    return Rng(mix(state));
}

std::string SeededCases::replayFilter() const { return "--gtest_filter=" + test_; }

std::string SeededCases::current() const {
    char text[400];
    std::snprintf(text, sizeof text, "seed %llu case %d (replay: TRELK_MUTATION_SEED=%llu TRELK_MUTATION_CASE=%d %s)",
                  static_cast<unsigned long long>(seed_), index_, static_cast<unsigned long long>(seed_), index_,
                  replayFilter().c_str());
    return text;
}

}  // namespace testenv
