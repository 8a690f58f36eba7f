// The sixteen command protocols: one table row per protocol holding its read
// command, its set command builder and its reply decoder.
#include "radio/protocols.h"

#include <algorithm>
#include <array>

namespace radio {
namespace {

using Hz = std::int64_t;

// How a receive event shows its bytes in the raw data view.
enum class RawForm { Text, Hex, CivFrames };

using SetBuilder = std::optional<QByteArray> (*)(Hz hz, char civ);
// Tests whether the whole buffer is one complete reply and decodes it to hertz.
using ReplyDecoder = std::optional<Hz> (*)(const QByteArray& buffer);

// A protocol's row is found by position (entryFor takes index protocol - 1), so the rows must stay
// in order 1 to 16 for `number` to agree with the protocol that selects it.
struct ProtocolEntry {
    int number;
    RawForm raw;
    QByteArray (*read)(char civ);
    SetBuilder set;
    ReplyDecoder decode;  // null for the CI-V protocols, which go frame by frame
    int civDataBytes;     // CI-V frequency bytes per report (0: not CI-V)
    bool latch;           // reply taken only while awaited (protocol 12)
};

// ---- building blocks of the commands -------------------------------------

// `value` in decimal with leading zeros to `width` digits; none when it needs more.
std::optional<QByteArray> zeroFilled(Hz value, int width) {
    // Example: zeroFilled(7050000, 11) gives "00007050000"; zeroFilled(123456789, 8) has nine
    // digits and gives none, which setCommand reports as FrequencyTooLarge.
    if (value < 0) return std::nullopt;
    QByteArray digits = QByteArray::number(static_cast<qlonglong>(value));
    if (digits.size() > width) return std::nullopt;
    return QByteArray(width - digits.size(), '0') + digits;
}

// Digit text packed two digits to a byte, each byte's hex form equal to its
// two digits; `lastPairFirst` reverses the byte order.
QByteArray bcdPacked(const QByteArray& digits, bool lastPairFirst) {
    // Pairs are taken from the left and an odd last digit would be dropped; every caller passes an
    // even width (8 or 10). Example: "01407400" packs to 01 40 74 00, or to 00 74 40 01 when
    // `lastPairFirst` is set.
    QByteArray out;
    for (int i = 0; i + 1 < digits.size(); i += 2)
        out.append(static_cast<char>(((digits[i] - '0') << 4) | (digits[i + 1] - '0')));
    if (lastPairFirst) std::reverse(out.begin(), out.end());
    return out;
}

// Hertz to whole 10 Hz units, halves rounded up.
Hz tenHzUnits(Hz hz) { return (hz + 5) / 10; }

// Builds a byte string from byte values, so zero bytes can sit in the command where a C string
// literal would end.
QByteArray bytes(std::initializer_list<unsigned char> list) {
    QByteArray out;
    for (unsigned char b : list) out.append(static_cast<char>(b));
    return out;
}

// Example: asciiSet("FA", 14074000, 11, ";") gives "FA00014074000;".
std::optional<QByteArray> asciiSet(const char* prefix, Hz hz, int width, const char* suffix) {
    auto digits = zeroFilled(hz, width);
    if (!digits) return std::nullopt;
    return QByteArray(prefix) + *digits + QByteArray(suffix);
}

// Eight digits of 10 Hz units, so the largest frequency that fits is 999,999,994 Hz. Example:
// 14,074,000 Hz becomes 1,407,400 units, then "01407400", then four packed bytes (reversed when
// `lastPairFirst`) and the opcode byte: five bytes in all.
std::optional<QByteArray> yaesuBcdSet(Hz hz, bool lastPairFirst, unsigned char opcode) {
    auto digits = zeroFilled(tenHzUnits(hz), 8);
    if (!digits) return std::nullopt;
    return bcdPacked(*digits, lastPairFirst) + bytes({opcode});
}

// The frame is FE FE, the radio's address, E0, 05, the packed digits least significant pair first,
// and FD. Width 10 gives 5 data bytes; width 8 gives 4 data bytes and refuses anything above
// 99,999,999 Hz.
std::optional<QByteArray> civSet(Hz hz, char civ, int width) {
    auto digits = zeroFilled(hz, width);
    if (!digits) return std::nullopt;
    return bytes({0xFE, 0xFE}) + QByteArray(1, civ) + bytes({0xE0, 0x05}) + bcdPacked(*digits, true) + bytes({0xFD});
}

// The frequency goes as four bytes, most significant first, so only 0 to 4,294,967,295 Hz can be
// sent.
std::optional<QByteArray> tenTecBinarySet(Hz hz, char) {
    if (hz < 0 || hz > 0xFFFFFFFFLL) return std::nullopt;
    const auto v = static_cast<std::uint32_t>(hz);
    return QByteArray("*A") +
           bytes({static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                  static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)}) +
           QByteArray("\r");
}

// The same header as civSet, then 03 and FD with no data bytes.
QByteArray civRead(char civ) { return bytes({0xFE, 0xFE}) + QByteArray(1, civ) + bytes({0xE0, 0x03, 0xFD}); }

// ---- building blocks of the reply decoders -------------------------------

// ASCII prefix test, letter case ignored; `prefix` is given in upper case.
bool startsWithNoCase(const QByteArray& buffer, const char* prefix) {
    // On a buffer shorter than the prefix, left() returns the whole buffer, which cannot equal the
    // prefix, so a reply cut short is not taken.
    return buffer.left(static_cast<int>(qstrlen(prefix))).toUpper() == prefix;
}

// Decimal digits at [from, from + count): all must be digits.
std::optional<Hz> decimalField(const QByteArray& buffer, int from, int count) {
    // Callers ask for at most 11 digits, so the value cannot overflow 64 bits.
    if (from + count > buffer.size()) return std::nullopt;
    Hz value = 0;
    for (int i = from; i < from + count; ++i) {
        const char c = buffer[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// BCD bytes at the given positions, most significant first; every nibble must be 0..9.
template <std::size_t N>
std::optional<Hz> bcdField(const QByteArray& buffer, const std::array<int, N>& positions) {
    // Each byte adds two decimal digits. Example with positions {9, 8, 7, 6, 5} over bytes 00 40
    // 07 14 00 at 5..9: 00, 14, 07, 40, 00 gives 14,074,000.
    Hz value = 0;
    for (int pos : positions) {
        if (pos >= buffer.size()) return std::nullopt;
        const auto b = static_cast<unsigned char>(buffer[pos]);
        const int hi = b >> 4, lo = b & 0x0F;
        if (hi > 9 || lo > 9) return std::nullopt;
        value = value * 100 + hi * 10 + lo;
    }
    return value;
}

// Unsigned big-endian value of `count` bytes at `from`.
Hz bigEndian(const QByteArray& buffer, int from, int count) {
    // There is no bounds check here; each caller tests the buffer's size first. Counts of at most
    // 4 bytes keep the value far below the 64-bit limit.
    std::uint64_t value = 0;
    for (int i = from; i < from + count; ++i) value = (value << 8) | static_cast<unsigned char>(buffer[i]);
    return static_cast<Hz>(value);
}

// "FA" + `digits` digits + ";" with the first ";" right after the digits.
template <int Digits>
std::optional<Hz> decodeFA(const QByteArray& buffer) {
    // A buffer with no ';' yet gives -1 and waits for more bytes. Example for Digits 11:
    // "FA00014074000;" has its ';' at 13, and anything after it is not looked at.
    if (!startsWithNoCase(buffer, "FA") || buffer.indexOf(';') != 2 + Digits) return std::nullopt;
    return decimalField(buffer, 2, Digits);
}

std::optional<Hz> decodeAF(const QByteArray& buffer) {
    // Exactly 12 bytes: "@AF", eight digits, and one last byte that is not checked.
    if (buffer.size() != 12 || !startsWithNoCase(buffer, "@AF")) return std::nullopt;
    return decimalField(buffer, 3, 8);
}

std::optional<Hz> decodeYaesu4(const QByteArray& buffer) {
    // Four BCD bytes in order are eight digits of 10 Hz units, and the fifth byte is not checked.
    if (buffer.size() != 5) return std::nullopt;
    auto units = bcdField(buffer, std::array{0, 1, 2, 3});
    return units ? std::optional<Hz>(*units * 10) : std::nullopt;
}

std::optional<Hz> decodeYaesu5(const QByteArray& buffer) {
    if (buffer.size() != 16) return std::nullopt;
    // 16 bytes: bytes 1..4 are read big-endian, the lowest four bits are dropped, and the rest
    // counts 10 Hz units.
    return (bigEndian(buffer, 1, 4) >> 4) * 10;
}

// The same four-byte big-endian hertz that tenTecBinarySet sends, read from bytes 1..4 of a 6-byte
// reply.
std::optional<Hz> decodeTenTecBinary(const QByteArray& buffer) {
    if (buffer.size() != 6) return std::nullopt;
    return bigEndian(buffer, 1, 4);
}

// A 19-byte reply: three big-endian bytes from 2, in 10 Hz units.
std::optional<Hz> decodeYaesu7(const QByteArray& buffer) {
    if (buffer.size() != 19) return std::nullopt;
    return bigEndian(buffer, 2, 3) * 10;
}

// Unlike the other fixed-size decoders, any buffer of 16 bytes or more is taken, and only bytes
// 1..3 are read. Protocols 8 and 12 share this decoder.
std::optional<Hz> decodeYaesu8(const QByteArray& buffer) {
    if (buffer.size() < 16) return std::nullopt;
    return bigEndian(buffer, 1, 3) * 10;
}

// A 28-byte reply: four big-endian bytes from 1, already in hertz.
std::optional<Hz> decodeYaesu10(const QByteArray& buffer) {
    if (buffer.size() != 28) return std::nullopt;
    return bigEndian(buffer, 1, 4);
}

// A 345-byte reply: five BCD bytes give ten digits in hertz, most significant first.
std::optional<Hz> decodeYaesu14(const QByteArray& buffer) {
    if (buffer.size() != 345) return std::nullopt;
    return bcdField(buffer, std::array{1, 2, 3, 4, 5});
}

// A 75-byte reply: BCD bytes 8 down to 5, least significant byte at 5, in 10 Hz units.
std::optional<Hz> decodeYaesu15(const QByteArray& buffer) {
    if (buffer.size() != 75) return std::nullopt;
    auto units = bcdField(buffer, std::array{8, 7, 6, 5});
    return units ? std::optional<Hz>(*units * 10) : std::nullopt;
}

// The read commands outside CI-V ignore the address byte.
QByteArray yaesuStatusRead(char) { return bytes({0x00, 0x00, 0x00, 0x02, 0x10}); }
QByteArray faRead(char) { return QByteArray("FA;"); }
QByteArray tenTecRead(char) { return QByteArray("?A\r"); }

// ---- the table ------------------------------------------------------------

const std::array<ProtocolEntry, 16> kProtocols = {{
    {1, RawForm::Text, faRead, [](Hz hz, char) { return asciiSet("FA", hz, 11, ";"); }, decodeFA<11>, 0, false},
    {2, RawForm::CivFrames, civRead, [](Hz hz, char civ) { return civSet(hz, civ, 10); }, nullptr, 5, false},
    {3, RawForm::Text, faRead, [](Hz hz, char) { return asciiSet("FA", hz, 8, ";"); }, decodeFA<8>, 0, false},
    {4, RawForm::Hex, [](char) { return bytes({0x00, 0x00, 0x00, 0x00, 0x03}); },
     [](Hz hz, char) { return yaesuBcdSet(hz, false, 0x01); }, decodeYaesu4, 0, false},
    {5, RawForm::Hex, yaesuStatusRead, [](Hz hz, char) { return yaesuBcdSet(hz, true, 0x0A); }, decodeYaesu5, 0, false},
    {6, RawForm::Hex, tenTecRead, tenTecBinarySet, decodeTenTecBinary, 0, false},
    {7, RawForm::Hex, yaesuStatusRead, [](Hz hz, char) { return yaesuBcdSet(hz, true, 0x0A); }, decodeYaesu7, 0, false},
    {8, RawForm::Hex, yaesuStatusRead, [](Hz hz, char) { return yaesuBcdSet(hz, true, 0x0A); }, decodeYaesu8, 0, false},
    {9, RawForm::Hex, tenTecRead, tenTecBinarySet, decodeTenTecBinary, 0, false},
    {10, RawForm::Hex, [](char) { return bytes({0x00, 0x00, 0x00, 0x03, 0x10}); },
     [](Hz hz, char) { return yaesuBcdSet(hz, true, 0x0A); }, decodeYaesu10, 0, false},
    {11, RawForm::Text, [](char) { return QByteArray("?AF\r"); },
     [](Hz hz, char) { return asciiSet("*AF", hz, 8, "\r"); }, decodeAF, 0, false},
    {12, RawForm::Hex, yaesuStatusRead, [](Hz hz, char) { return yaesuBcdSet(hz, true, 0x0A); }, decodeYaesu8, 0, true},
    {13, RawForm::CivFrames, civRead, [](Hz hz, char civ) { return civSet(hz, civ, 8); }, nullptr, 4, false},
    {14, RawForm::Hex, yaesuStatusRead, [](Hz hz, char) { return yaesuBcdSet(hz, true, 0x0A); }, decodeYaesu14, 0, false},
    {15, RawForm::Hex, [](char) { return bytes({0x00, 0x00, 0x00, 0x00, 0x0E}); },
     [](Hz hz, char) { return yaesuBcdSet(hz, true, 0x0A); }, decodeYaesu15, 0, false},
    {16, RawForm::Text, faRead, [](Hz hz, char) { return asciiSet("FA", hz, 9, ";"); }, decodeFA<9>, 0, false},
}};

// Null outside 1..16, so each caller treats an unknown protocol as having no row.
const ProtocolEntry* entryFor(std::int64_t protocol) {
    if (!isKnownProtocol(protocol)) return nullptr;
    return &kProtocols[static_cast<std::size_t>(protocol - 1)];
}

// Only ASCII hexadecimal digits pass, so the base-16 toInt below cannot fail.
bool isHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// The CI-V address byte, when the text is exactly two hexadecimal digits.
std::optional<char> civByte(const QString& civ) {
    // Example: "94" gives the byte 0x94; "9", "094" and "0x" are refused.
    if (civ.size() != 2 || !isHexDigit(civ[0]) || !isHexDigit(civ[1])) return std::nullopt;
    return static_cast<char>(civ.toInt(nullptr, 16));
}

// Zero, negatives and anything over kHighestDecodedHz are dropped as noise.
bool plausible(Hz hz) { return hz > 0 && hz <= kHighestDecodedHz; }

// Complete CI-V frames leave the buffer one by one; frequency reports
// addressed to the controller (E0) are decoded, everything else is dropped.
void examineCivFrames(int dataBytes, QByteArray& buffer, bool wantRawRows, ReceiveOutcome& outcome) {
    // The report is FE FE E0, the sender, 03, the data bytes and FD: 11 bytes for 5 data bytes and
    // 10 for 4.
    const int reportLength = 5 + dataBytes + 1;
    // Valid BCD bytes go up to 0x99, so FD cannot show up inside a report's data. A frame without
    // its FD yet stays in the buffer for the next event.
    for (int end = buffer.indexOf(char(0xFD)); end >= 0; end = buffer.indexOf(char(0xFD))) {
        const QByteArray frame = buffer.left(end + 1);
        buffer.remove(0, end + 1);
        if (wantRawRows) outcome.rawRows << hexText(frame);
        // Byte 3, the sender's address, is not compared with the configured address.
        const bool report = frame.size() >= 5 && static_cast<unsigned char>(frame[0]) == 0xFE &&
                            static_cast<unsigned char>(frame[1]) == 0xFE &&
                            static_cast<unsigned char>(frame[2]) == 0xE0 && frame[4] == 0x03;
        if (!report || frame.size() != reportLength) continue;
        std::optional<Hz> hz;
        // The data sits at 5 onward, least significant pair first, so the positions run backwards.
        if (dataBytes == 5) hz = bcdField(frame, std::array{9, 8, 7, 6, 5});
        else hz = bcdField(frame, std::array{8, 7, 6, 5});
        // A later report in the same event overwrites an earlier one, so the last one wins.
        if (hz && plausible(*hz)) outcome.hz = hz;
    }
}

}  // namespace

// This is the range that decides whether entryFor returns a row.
bool isKnownProtocol(std::int64_t protocol) { return protocol >= kLowestProtocol && protocol <= kHighestProtocol; }

// Starts a command of `protocol`: its table row and, for the CI-V protocols,
// the address byte. Returns no row when the command cannot be built.
static const ProtocolEntry* startCommand(std::int64_t protocol, const QString& civ, Command& command, char& address) {
    // An unknown protocol stops the command here; its bytes stay empty.
    const ProtocolEntry* entry = entryFor(protocol);
    if (!entry) {
        command.problem = CommandProblem::NoProtocol;
        return nullptr;
    }
    // awaitReply comes from the row's latch and is set before the address check, so the caller
    // also tests ok().
    command.awaitReply = entry->latch;
    // Only the CI-V rows need an address; for the others `civ` is never parsed.
    if (entry->civDataBytes > 0) {
        const auto byte = civByte(civ);
        if (!byte) {
            command.problem = CommandProblem::BadCivAddress;
            return nullptr;
        }
        address = *byte;
    }
    return entry;
}

Command readCommand(std::int64_t protocol, const QString& civ) {
    Command command;
    char address = 0;
    // For protocols other than CI-V the address stays 0, which their read builders ignore.
    if (const ProtocolEntry* entry = startCommand(protocol, civ, command, address)) command.bytes = entry->read(address);
    return command;
}

Command setCommand(std::int64_t protocol, std::int64_t hz, const QString& civ) {
    Command command;
    char address = 0;
    const ProtocolEntry* entry = startCommand(protocol, civ, command, address);
    if (!entry) return command;
    // Negatives are refused before the builder, so they get their own message and not
    // FrequencyTooLarge.
    if (hz < 0) {
        command.problem = CommandProblem::FrequencyNegative;
        return command;
    }
    // Each builder returns none only when the frequency does not fit its field.
    if (auto built = entry->set(hz, address)) command.bytes = *built;
    else command.problem = CommandProblem::FrequencyTooLarge;
    return command;
}

// `hz` is read only for FrequencyTooLarge, and `civ` only for BadCivAddress.
QString commandProblemText(CommandProblem problem, std::int64_t protocol, const QString& civ, std::int64_t hz) {
    switch (problem) {
    case CommandProblem::None: return {};
    case CommandProblem::NoProtocol:
        return QStringLiteral("No radio protocol is selected (protocol %1) - nothing was sent to the radio").arg(protocol);
    case CommandProblem::BadCivAddress:
        return QStringLiteral("CI-V Port \"%1\" is not two hexadecimal digits - nothing was sent to the radio").arg(civ);
    case CommandProblem::FrequencyTooLarge:
        return QStringLiteral("This radio cannot be set to %1 MHz: the frequency does not fit its command - nothing was sent")
            .arg(formatMHz(hz));
    case CommandProblem::FrequencyNegative:
        return QStringLiteral("A negative frequency cannot be sent to the radio");
    }
    // This is reached only for a value outside the listed enumerators.
    return {};
}

ReceiveOutcome examineReceiveBuffer(std::int64_t protocol, QByteArray& buffer, bool& awaiting, bool wantRawRows) {
    ReceiveOutcome outcome;
    const ProtocolEntry* entry = entryFor(protocol);
    if (!entry) return outcome;
    // CI-V frames are taken out of the buffer as they complete; every other protocol keeps the
    // whole buffer until sendCommand or the size limit clears it.
    if (entry->raw == RawForm::CivFrames) {
        examineCivFrames(entry->civDataBytes, buffer, wantRawRows, outcome);
        return outcome;
    }
    // The row shows the whole buffer, so as a reply grows, its earlier bytes appear again in each
    // new row.
    if (wantRawRows) outcome.rawRows << (entry->raw == RawForm::Text ? QString::fromLatin1(buffer) : hexText(buffer));
    // A protocol-12 reply that arrives unasked is still shown raw but is never decoded.
    if (entry->latch && !awaiting) return outcome;
    const std::optional<Hz> hz = entry->decode(buffer);
    if (!hz) return outcome;
    // The latch is released by any reply that decodes, even one that plausible() then drops.
    if (entry->latch) awaiting = false;
    if (plausible(*hz)) outcome.hz = hz;
    return outcome;
}

QString formatMHz(std::int64_t hz) {
    const bool negative = hz < 0;
    // The magnitude is taken as unsigned, so negating the lowest 64-bit value cannot overflow.
    // Example: 14,074,000 gives "14.074000"; -1500 gives "-0.001500".
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hz) : static_cast<std::uint64_t>(hz);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 1'000'000)
        .arg(magnitude % 1'000'000, 6, 10, QLatin1Char('0'));
}

// Example: the bytes 0x0A 0xFD give "0AFD".
QString hexText(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

}  // namespace radio
