// The sixteen transceiver command protocols as one table: for each, the read
// command, the set-frequency command, and the test and decoding of its reply.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace radio {

inline constexpr int kLowestProtocol = 1;
inline constexpr int kHighestProtocol = 16;
// Largest receive buffer kept; a longer one is emptied at once.
inline constexpr int kReceiveBufferLimit = 500;
// Decoded frequencies outside (0, 500 MHz] are treated as noise.
inline constexpr std::int64_t kHighestDecodedHz = 500'000'000;

bool isKnownProtocol(std::int64_t protocol);

// Why a command could not be built (nothing is sent then).
enum class CommandProblem {
    None,
    NoProtocol,         // protocol outside 1..16: there is no command
    BadCivAddress,      // CI-V address is not exactly two hexadecimal digits
    FrequencyTooLarge,  // the protocol's digit field cannot hold the frequency
    FrequencyNegative,
};

struct Command {
    QByteArray bytes;
    CommandProblem problem = CommandProblem::None;
    bool awaitReply = false;  // protocol 12: a reply is taken only after its command
    bool ok() const { return problem == CommandProblem::None; }
};

// The read-frequency command of `protocol`; `civ` is the CI-V address text
// (used by protocols 2 and 13 only).
Command readCommand(std::int64_t protocol, const QString& civ);

// The set-frequency command of `protocol` for `hz` hertz.
Command setCommand(std::int64_t protocol, std::int64_t hz, const QString& civ);

// A message for the operator that says why `problem` stopped a command.
QString commandProblemText(CommandProblem problem, std::int64_t protocol, const QString& civ, std::int64_t hz);

// What one receive event made of the buffer.
struct ReceiveOutcome {
    QStringList rawRows;              // rows for the raw data view, in order
    std::optional<std::int64_t> hz;   // last frequency decoded in this event
};

// Examines the whole receive buffer for `protocol` after new bytes were
// appended (the size limit is the caller's job). CI-V protocols remove each
// complete frame from the buffer; the others leave it as it is. `awaiting` is
// the protocol-12 latch: a protocol-12 reply is taken only while it is set,
// and taking one clears it. Raw rows are produced only when `wantRawRows`.
ReceiveOutcome examineReceiveBuffer(std::int64_t protocol, QByteArray& buffer, bool& awaiting, bool wantRawRows);

// A frequency in hertz as the MHz text the windows show: "##0.000000".
QString formatMHz(std::int64_t hz);

// Bytes as upper-case hexadecimal text, two digits per byte, no separators.
QString hexText(const QByteArray& bytes);

}  // namespace radio
