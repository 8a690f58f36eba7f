// Noisy byte streams through the reply decoding of every protocol, fed the way
// the serial link feeds it: seeded damage, whole replies kept, nothing unsafe.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "radio/protocols.h"
#include "support/radio_simulator.h"
#include "support/seeded_cases.h"

namespace {

constexpr int kStreamsPerProtocol = 10'000;
constexpr char kCivAddress = char(0x94);

// One poll of the radio as the link makes it: the read command empties the
// receive buffer, then the answer arrives in pieces. Each piece is appended;
// a buffer grown past the limit is emptied; the buffer is examined.
class Poll {
public:
    Poll(int protocol, const testenv::SeededCases& cases) : protocol_(protocol), cases_(cases) {
        awaiting_ = radio::readCommand(protocol, QStringLiteral("94")).awaitReply;
        buffer_.reserve(radio::kReceiveBufferLimit + 64);
    }

    // Feeds one piece; returns the frequency decoded from it, or -1.
    std::int64_t feed(QByteArrayView piece, bool wantRawRows) {
        buffer_.append(piece);
        if (buffer_.size() > radio::kReceiveBufferLimit) {
            buffer_.clear();
            return -1;
        }
        const QByteArray before = buffer_;
        const radio::ReceiveOutcome out = radio::examineReceiveBuffer(protocol_, buffer_, awaiting_, wantRawRows);
        const bool civ = protocol_ == 2 || protocol_ == 13;
        if (civ) {
            // Every complete frame leaves the buffer, one raw row each.
            EXPECT_EQ(buffer_.indexOf(char(0xFD)), -1) << cases_.current();
            if (wantRawRows) {
                EXPECT_EQ(out.rawRows.size(), before.count(char(0xFD))) << cases_.current();
            }
        } else {
            EXPECT_EQ(buffer_, before) << cases_.current();
            if (wantRawRows) {
                EXPECT_EQ(out.rawRows.size(), 1) << cases_.current();
            }
        }
        if (!wantRawRows) {
            EXPECT_TRUE(out.rawRows.isEmpty()) << cases_.current();
        }
        if (!out.hz) return -1;
        EXPECT_GT(*out.hz, 0) << cases_.current();
        EXPECT_LE(*out.hz, radio::kHighestDecodedHz) << cases_.current();
        return *out.hz;
    }
    bool awaiting() const { return awaiting_; }

private:
    int protocol_;
    const testenv::SeededCases& cases_;
    QByteArray buffer_;
    bool awaiting_ = false;
};

// Splits `bytes` into pieces of random sizes, with one piece boundary at `cut`:
// now and then byte by byte, and a long answer in a dozen pieces or fewer.
std::vector<QByteArrayView> pieces(testenv::Rng& rng, const QByteArray& bytes, qsizetype cut) {
    std::vector<QByteArrayView> out;
    const qsizetype largest = std::max(rng.oneIn(4) ? 1 : rng.between(2, 64), bytes.size() / 6);
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = std::min(bytes.size(), at + rng.between(1, largest));
        if (at < cut && end > cut) end = cut;
        out.push_back(QByteArrayView(bytes).sliced(at, end - at));
        at = end;
    }
    return out;
}

// One to three kinds of damage: bytes changed, cut out, repeated, noise let
// in (now and then a burst longer than the receive buffer), the answer cut short.
QByteArray damaged(testenv::Rng& rng, QByteArray bytes) {
    const int count = static_cast<int>(rng.between(1, 3));
    for (int k = 0; k < count; ++k) {
        const qsizetype at = rng.between(0, bytes.size());
        switch (rng.below(6)) {
        case 0:
            if (at < bytes.size()) bytes[at] = static_cast<char>(bytes[at] ^ static_cast<char>(rng.between(1, 255)));
            break;
        case 1: bytes.remove(at, rng.between(1, 8)); break;
        case 2: bytes.insert(at, bytes.mid(rng.between(0, bytes.size()), rng.between(1, 24))); break;
        case 3: bytes.insert(at, rng.bytes(rng.oneIn(20) ? rng.between(400, 700) : rng.between(1, 16))); break;
        case 4: bytes.append(rng.bytes(rng.between(1, 40))); break;
        default: bytes.truncate(at); break;
        }
    }
    return bytes;
}

qsizetype firstDifference(const QByteArray& a, const QByteArray& b) {
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

class ProtocolNoise : public ::testing::TestWithParam<int> {};

// Each stream is two to five polls; one answer is damaged. "Kept" means: every
// undamaged answer gives its frequency at the piece that completes it, and the
// damaged one does too when the damage starts after its last byte and reaches
// the link in a later piece. Whatever the damage, every decoded frequency lies
// in (0, 500 MHz], complete CI-V frames always leave the buffer, the other
// protocols never change it, and the protocol-12 latch is free after a reply.
TEST_P(ProtocolNoise, WholeRepliesAreKeptAndNoiseIsHarmless) {
    const int protocol = GetParam();
    testenv::RadioSimulator radio(protocol, 14'070'000, kCivAddress);
    const QByteArray echo = radio::readCommand(protocol, QStringLiteral("94")).bytes;
    const bool civ = protocol == 2 || protocol == 13;
    testenv::SeededCases cases(kStreamsPerProtocol);
    for (int i = cases.first(); i < cases.end() && !HasFailure(); ++i) {
        testenv::Rng rng = cases.start(i, static_cast<std::uint64_t>(protocol));
        const int polls = static_cast<int>(rng.between(2, 5));
        const int broken = static_cast<int>(rng.below(static_cast<std::uint64_t>(polls)));
        for (int p = 0; p < polls; ++p) {
            const std::int64_t hz = 10 * rng.between(10'000, 9'999'999);  // 100 kHz to 100 MHz in 10 Hz steps
            QByteArray answer = radio.replyFor(hz);
            if (civ && rng.oneIn(2)) answer.prepend(echo);  // the command heard back first
            const QByteArray sent = p == broken ? damaged(rng, answer) : answer;
            const qsizetype cut = firstDifference(sent, answer);
            const bool wantRawRows = rng.oneIn(2);
            Poll poll(protocol, cases);
            std::int64_t atCut = -1, last = -1;
            qsizetype fed = 0;
            for (const QByteArrayView piece : pieces(rng, sent, cut)) {
                last = poll.feed(piece, wantRawRows);
                fed += piece.size();
                if (fed == cut) atCut = last;
            }
            if (p != broken) {
                EXPECT_EQ(last, hz) << "undamaged answer, " << cases.current();
                if (protocol == 12) {
                    EXPECT_FALSE(poll.awaiting()) << cases.current();
                }
            } else if (cut >= answer.size()) {
                EXPECT_EQ(atCut, hz) << "answer whole before the damage, " << cases.current();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProtocol, ProtocolNoise, ::testing::Range(radio::kLowestProtocol, radio::kHighestProtocol + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Protocol" + std::to_string(info.param); });

}  // namespace
