// Reply decoding of the radio link: one clean reply of each protocol, and a
// long noisy byte stream cut into serial-sized chunks, as the receive handler
// sees it (append, size limit, whole-buffer test or CI-V frame loop).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <vector>

#include "radio/protocols.h"

namespace {

// A clean 14.070 MHz reply of each protocol.
QByteArray cleanReply(int protocol) {
    // block makes a zero-filled buffer of size bytes and overwrites it at offset at with the given
    // hex bytes. The size stays the same, so block(16, 1, ...) yields 16 bytes.
    auto block = [](int size, int at, const char* hex) {
        QByteArray b(size, '\0');
        const QByteArray part = QByteArray::fromHex(hex);
        b.replace(at, part.size(), part);
        return b;
    };
    switch (protocol) {
    case 1: return "FA00014070000;";
    case 2: return QByteArray::fromHex("FEFEE094030000071400FD");
    case 3: return "FA14070000;";
    case 4: return QByteArray::fromHex("0140700001");
    case 5: return block(16, 1, "01578180");
    // Some protocols share one reply, and protocols 8 and 12 do the same below.
    case 6: case 9: return QByteArray::fromHex("4100D6B0F00D");
    case 7: return block(19, 2, "157818");
    case 8: case 12: return block(16, 1, "157818");
    case 10: return block(28, 1, "00D6B0F0");
    case 11: return "@AF14070000\r";
    case 13: return QByteArray::fromHex("FEFEE0040300000714FD");
    case 14: return block(345, 1, "0014070000");
    case 15: return block(75, 5, "00704001");
    case 16: return "FA014070000;";
    // Any other protocol number gives an empty reply.
    default: return {};
    }
}

void BM_RadioDecode(benchmark::State& state) {
    const int protocol = static_cast<int>(state.range(0));
    const QByteArray reply = cleanReply(protocol);
    std::int64_t decoded = 0;
    for (auto _ : state) {
        // The buffer and the awaiting flag are reset on every iteration, so any change the call
        // makes to them does not carry into the next one.
        QByteArray buffer = reply;
        bool awaiting = true;
        const radio::ReceiveOutcome out = radio::examineReceiveBuffer(protocol, buffer, awaiting, true);
        // Summing the decoded frequencies gives a check after the loop: a sum of 0 means no
        // iteration produced a frequency.
        decoded += out.hz.value_or(0);
        benchmark::DoNotOptimize(out);
    }
    // If the sum is 0, the run is marked skipped with an error.
    if (decoded == 0) state.SkipWithError("nothing decoded");
    state.SetLabel("one reply");
}
// DenseRange runs protocols 1 through 16, one benchmark each.
BENCHMARK(BM_RadioDecode)->DenseRange(1, 16);

// Replies mixed with noise (stray bytes, broken replies, bursts), delivered in
// chunks of 1 to 32 bytes; a command empties the buffer before each reply.
void BM_RadioDecodeNoisyStream(benchmark::State& state) {
    const int protocol = static_cast<int>(state.range(0));
    // The fixed seed 1234 makes the noisy stream the same on every run.
    QRandomGenerator rng(1234);
    struct Event { QByteArray bytes; bool command; };
    std::vector<Event> events;
    qint64 streamBytes = 0;
    for (int i = 0; i < 2000; ++i) {
        QByteArray piece = cleanReply(protocol);
        // Each kind has odds of one in four. Kind 0 keeps the reply clean, 1 adds one random byte
        // in front, 2 overwrites one random position, and 3 replaces the reply with 0 to 63 random
        // bytes.
        const int kind = static_cast<int>(rng.bounded(4));
        if (kind == 1) piece.prepend(char(rng.bounded(256)));
        if (kind == 2) piece[static_cast<int>(rng.bounded(piece.size()))] = char(rng.bounded(256));
        if (kind == 3) {
            piece = QByteArray(static_cast<int>(rng.bounded(64)), '\0');
            for (char& c : piece) c = char(rng.bounded(256));
        }
        // Each piece is preceded by a command event. In the replay, a command event empties the
        // buffer and sets awaiting.
        events.push_back({{}, true});
        for (int at = 0; at < piece.size();) {
            // Chunks are 1 to 32 bytes long, because bounded's upper limit is excluded, and are
            // cut to what remains. A 14-byte piece might split as 9 + 5.
            const int n = std::min<int>(static_cast<int>(rng.bounded(1, 33)), static_cast<int>(piece.size()) - at);
            events.push_back({piece.mid(at, n), false});
            at += n;
        }
        // streamBytes counts only data bytes, not command events. It feeds the bytes-processed
        // figure.
        streamBytes += piece.size();
    }
    std::int64_t replies = 0;
    for (auto _ : state) {
        QByteArray buffer;
        bool awaiting = false;
        for (const Event& e : events) {
            if (e.command) {
                buffer.clear();
                awaiting = true;
                continue;
            }
            buffer.append(e.bytes);
            // A buffer grown past kReceiveBufferLimit is emptied without being examined. Later
            // chunks start a new buffer.
            if (buffer.size() > radio::kReceiveBufferLimit) {
                buffer.clear();
                continue;
            }
            const radio::ReceiveOutcome out = radio::examineReceiveBuffer(protocol, buffer, awaiting, true);
            // replies adds up over all iterations. kIsRate divides the total by elapsed time,
            // giving replies per second.
            if (out.hz) ++replies;
        }
        benchmark::DoNotOptimize(buffer);
    }
    state.SetBytesProcessed(state.iterations() * streamBytes);
    state.counters["replies"] = benchmark::Counter(static_cast<double>(replies), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RadioDecodeNoisyStream)->Arg(1)->Arg(2)->Arg(4)->Arg(14)->Unit(benchmark::kMicrosecond);

}  // namespace
