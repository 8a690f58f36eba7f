// Command bytes and reply decoding of the sixteen protocols, as tables.
#include <gtest/gtest.h>

#include "radio/protocols.h"
#include "radio/radio_link.h"

namespace {

// Spaces are stripped before decoding so the tables can group bytes in readable pairs. An empty
// text gives an empty array, which the cases use to mean that no bytes are sent.
QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// One expected outcome of setCommand: the reported problem and the exact bytes for a protocol, a
// frequency in hertz and a CI-V address text.
struct SetCase {
    int protocol;
    std::int64_t hz;
    const char* civ;
    QByteArray expected;  // empty: nothing may be sent
    // In every row whose problem is not None, expected is empty, so a refused command must also
    // come with no bytes.
    radio::CommandProblem problem;
};

using P = radio::CommandProblem;

// Each row checks the problem and the bytes together. The ASCII protocols differ only in digit
// count: 14,025,000 Hz becomes FA00014025000; with eleven digits on protocol 1, FA014025000; with
// nine on protocol 16, and FA14025000; with eight on protocol 3. That is why protocol 3 stops at
// 99,999,999.
TEST(SetCommand, BytesOfEveryProtocol) {
    const SetCase cases[] = {
        {1, 14'025'000, "", "FA00014025000;", P::None},
        {1, 7'030'000, "", "FA00007030000;", P::None},
        {2, 14'025'000, "94", hex("FE FE 94 E0 05 00 50 02 14 00 FD"), P::None},
        {2, 7'030'000, "94", hex("FE FE 94 E0 05 00 00 03 07 00 FD"), P::None},
        {2, 432'100'000, "5e", hex("FE FE 5E E0 05 00 00 10 32 04 FD"), P::None},
        {3, 14'025'000, "", "FA14025000;", P::None},
        {3, 7'030'000, "", "FA07030000;", P::None},
        {4, 14'025'000, "", hex("01 40 25 00 01"), P::None},
        {4, 7'030'000, "", hex("00 70 30 00 01"), P::None},
        {6, 14'025'000, "", hex("2A 41 00 D6 01 28 0D"), P::None},
        {6, 7'030'000, "", hex("2A 41 00 6B 44 F0 0D"), P::None},
        {9, 14'025'000, "", hex("2A 41 00 D6 01 28 0D"), P::None},
        {11, 14'025'000, "", "*AF14025000\r", P::None},
        {11, 7'030'000, "", "*AF07030000\r", P::None},
        {13, 14'025'000, "94", hex("FE FE 94 E0 05 00 50 02 14 FD"), P::None},
        {13, 7'030'000, "04", hex("FE FE 04 E0 05 00 00 03 07 FD"), P::None},
        {16, 14'025'000, "", "FA014025000;", P::None},
        {16, 144'200'000, "", "FA144200000;", P::None},
        // The digit fields of protocols 3, 11 and 13 end at 99.999999 MHz.
        {3, 99'999'999, "", "FA99999999;", P::None},
        {3, 144'200'000, "", {}, P::FrequencyTooLarge},
        {11, 144'200'000, "", {}, P::FrequencyTooLarge},
        {13, 144'200'000, "04", {}, P::FrequencyTooLarge},
        // The CI-V address must be two hexadecimal digits.
        {2, 14'025'000, "N/A", {}, P::BadCivAddress},
        {2, 14'025'000, "9", {}, P::BadCivAddress},
        {13, 14'025'000, "9G", {}, P::BadCivAddress},
        {2, 14'025'000, " 94", {}, P::BadCivAddress},
        {0, 14'025'000, "", {}, P::NoProtocol},
        {17, 14'025'000, "", {}, P::NoProtocol},
        {1, -1, "", {}, P::FrequencyNegative},
    };
    for (const SetCase& c : cases) {
        const radio::Command command = radio::setCommand(c.protocol, c.hz, c.civ);
        EXPECT_EQ(command.problem, c.problem) << c.protocol << " " << c.hz;
        // Both sides are turned into upper-case spaced hex so that a failure prints readable byte
        // text.
        EXPECT_EQ(command.bytes.toHex(' ').toUpper(), c.expected.toHex(' ').toUpper()) << c.protocol << " " << c.hz;
    }
}

// These protocols carry tens of hertz, and the rows show rounding half up: 14,025,004 gives
// 1,402,500 units, 14,025,005 gives 1,402,501, and 14,029,995 carries into 1,403,000. Protocol 4
// ends with 01, and the others end with 0A.
TEST(SetCommand, TenHertzProtocolsRoundToTheNearestUnit) {
    // The same rounded digits appear in both pair orders, so one row checks both families.
    struct Case { std::int64_t hz; const char* packedLastPairFirst; const char* packedInOrder; };
    const Case cases[] = {
        {14'025'000, "00 25 40 01", "01 40 25 00"},
        {14'025'004, "00 25 40 01", "01 40 25 00"},
        {14'025'005, "01 25 40 01", "01 40 25 01"},
        {14'025'006, "01 25 40 01", "01 40 25 01"},
        {7'030'126, "13 30 70 00", "00 70 30 13"},
        {14'029'995, "00 30 40 01", "01 40 30 00"},
    };
    for (const Case& c : cases) {
        // These seven protocols share one byte layout, so each row is checked against all of them.
        for (int protocol : {5, 7, 8, 10, 12, 14, 15})
            EXPECT_EQ(radio::setCommand(protocol, c.hz, "").bytes, hex(c.packedLastPairFirst) + hex("0A"))
                << protocol << " " << c.hz;
        EXPECT_EQ(radio::setCommand(4, c.hz, "").bytes, hex(c.packedInOrder) + hex("01")) << c.hz;
    }
}

// Only protocol 12 sets awaitReply. The set command of each protocol must report the same flag as
// its read command, so a tune arms the latch exactly as a read does.
TEST(ReadCommand, BytesOfEveryProtocolAndTheLatch) {
    struct Case { int protocol; QByteArray expected; bool awaits; };
    const Case cases[] = {
        {1, "FA;", false}, {2, hex("FE FE 94 E0 03 FD"), false}, {3, "FA;", false},
        {4, hex("00 00 00 00 03"), false}, {5, hex("00 00 00 02 10"), false}, {6, "?A\r", false},
        {7, hex("00 00 00 02 10"), false}, {8, hex("00 00 00 02 10"), false}, {9, "?A\r", false},
        {10, hex("00 00 00 03 10"), false}, {11, "?AF\r", false}, {12, hex("00 00 00 02 10"), true},
        {13, hex("FE FE 94 E0 03 FD"), false}, {14, hex("00 00 00 02 10"), false},
        {15, hex("00 00 00 00 0E"), false}, {16, "FA;", false},
    };
    for (const Case& c : cases) {
        const radio::Command command = radio::readCommand(c.protocol, "94");
        EXPECT_TRUE(command.ok()) << c.protocol;
        EXPECT_EQ(command.bytes, c.expected) << c.protocol;
        EXPECT_EQ(command.awaitReply, c.awaits) << c.protocol;
        // The set command is built with a valid frequency, so only the latch flag is compared
        // here.
        EXPECT_EQ(radio::setCommand(c.protocol, 14'025'000, "94").awaitReply, c.awaits) << c.protocol;
    }
    // An address that is not two hex digits refuses the read and yields no bytes, the same as the
    // set command does.
    EXPECT_EQ(radio::readCommand(2, "N/A").problem, P::BadCivAddress);
    EXPECT_TRUE(radio::readCommand(2, "N/A").bytes.isEmpty());
    EXPECT_EQ(radio::readCommand(0, "").problem, P::NoProtocol);
}

// A buffer of `size` zero bytes with `bytes` written at 1-based `position`.
QByteArray block(int size, int position, const char* bytes) {
    // The zero fill stands for the status fields the decoder ignores. The position is 1-based, so
    // block(16, 2, "01 57 81 80") gives one zero, the four bytes, then eleven zeros.
    QByteArray b(size, '\0');
    const QByteArray part = hex(bytes);
    b.replace(position - 1, part.size(), part);
    return b;
}

// One whole buffer that is given to examineReceiveBuffer in a single call with raw rows wanted.
struct DecodeCase {
    const char* name;
    int protocol;
    QByteArray buffer;
    std::int64_t hz;  // -1: nothing decoded
    // This is the latch value before the call. The table sets it only for protocol 12.
    bool awaiting = false;
};

// The rows fix exact lengths and bounds. Protocol 1 needs eleven digits and accepts bytes after
// the semicolon but not before the FA. A zero frequency and one above 500 MHz decode to nothing.
// Protocol 8 still decodes a longer block, while protocols 5, 7, 8 and 15 refuse a block one byte
// short.
TEST(ReplyDecoding, WholeBufferTestsOfEveryProtocol) {
    const DecodeCase cases[] = {
        {"p1 clean", 1, "FA00014070000;", 14'070'000},
        {"p1 lower case prefix", 1, "fa00014070000;", 14'070'000},
        {"p1 first part only", 1, "FA0001407", -1},
        {"p1 ten digits", 1, "FA0001407000;", -1},
        {"p1 stray byte first", 1, "xFA00014070000;", -1},
        {"p1 next reply glued on", 1, "FA00014070000;FA000", 14'070'000},
        {"p1 letter among digits", 1, "FA000140700x0;", -1},
        {"p1 blank among digits", 1, "FA 0014070000;", -1},
        {"p1 zero", 1, "FA00000000000;", -1},
        {"p1 above 500 MHz", 1, "FA99999999999;", -1},
        {"p3 clean", 3, "FA14070000;", 14'070'000},
        {"p3 nine digits", 3, "FA014070000;", -1},
        {"p16 clean", 16, "FA014070000;", 14'070'000},
        {"p11 clean", 11, "@AF14070000\r", 14'070'000},
        {"p11 lower case", 11, "@af14070000\r", 14'070'000},
        {"p11 short", 11, "@AF1407000\r", -1},
        {"p11 one byte long", 11, "@AF14070000\r\n", -1},
        {"p4 clean", 4, hex("01 40 70 00 01"), 14'070'000},
        {"p4 any last byte", 4, hex("01 40 70 00 FF"), 14'070'000},
        {"p4 nibble above 9", 4, hex("01 4A 70 00 01"), -1},
        {"p4 four bytes", 4, hex("01 40 70 00"), -1},
        {"p5 clean", 5, block(16, 2, "01 57 81 80"), 14'070'000},
        {"p5 fifteen bytes", 5, block(15, 2, "01 57 81 80"), -1},
        {"p6 clean", 6, hex("41 00 D6 B0 F0 0D"), 14'070'000},
        {"p6 seven bytes", 6, hex("41 00 D6 B0 F0 0D 0D"), -1},
        {"p6 above 500 MHz", 6, hex("41 FF FF FF FF 0D"), -1},
        {"p9 clean", 9, hex("41 00 D6 B0 F0 0D"), 14'070'000},
        {"p7 clean", 7, block(19, 3, "15 78 18"), 14'070'000},
        {"p7 eighteen bytes", 7, block(18, 3, "15 78 18"), -1},
        {"p8 clean", 8, block(16, 2, "15 78 18"), 14'070'000},
        {"p8 longer still decodes", 8, block(20, 2, "15 78 18"), 14'070'000},
        {"p8 fifteen bytes", 8, block(15, 2, "15 78 18"), -1},
        {"p10 clean", 10, block(28, 2, "00 D6 B0 F0"), 14'070'000},
        {"p14 clean", 14, block(345, 2, "00 14 07 00 00"), 14'070'000},
        {"p14 nibble above 9", 14, block(345, 2, "00 14 0F 00 00"), -1},
        {"p15 clean", 15, block(75, 6, "00 70 40 01"), 14'070'000},
        {"p15 seventy-four bytes", 15, block(74, 6, "00 70 40 01"), -1},
        {"p12 not awaited", 12, block(16, 2, "15 78 18"), -1, false},
        {"p12 awaited", 12, block(16, 2, "15 78 18"), 14'070'000, true},
        {"no protocol", 0, "FA00014070000;", -1},
        {"protocol above 16", 17, "FA00014070000;", -1},
    };
    for (const DecodeCase& c : cases) {
        // These are copies, because the call may change both the buffer and the latch.
        QByteArray buffer = c.buffer;
        bool awaiting = c.awaiting;
        const radio::ReceiveOutcome out = radio::examineReceiveBuffer(c.protocol, buffer, awaiting, true);
        EXPECT_EQ(out.hz.value_or(-1), c.hz) << c.name;
        // No row here is CI-V, so every buffer must come back exactly as it went in.
        EXPECT_EQ(buffer, c.buffer) << c.name << ": only the CI-V protocols consume bytes";
        if (c.protocol == 12) {
            // Protocol 12 leaves the latch cleared after the call whether or not it was set, so a
            // late second block is not decoded.
            EXPECT_FALSE(awaiting) << c.name;
        }
        const bool known = c.protocol >= 1 && c.protocol <= 16;
        // Protocols 0 and 17 produce no row at all, while every known protocol produces one row
        // per call.
        EXPECT_EQ(out.rawRows.size(), known ? 1 : 0) << c.name;
    }
}

// The protocol 4 bytes here are an incomplete reply, so a row is made even when nothing decodes.
// Text protocols show the bytes as they are, binary ones as upper-case hex with no separators.
TEST(ReplyDecoding, RawRowsAreTextForAsciiProtocolsAndHexForBinary) {
    bool awaiting = false;
    QByteArray ascii = "FA0001407";
    EXPECT_EQ(radio::examineReceiveBuffer(1, ascii, awaiting, true).rawRows, QStringList{"FA0001407"});
    QByteArray binary = hex("01 4a 70");
    EXPECT_EQ(radio::examineReceiveBuffer(4, binary, awaiting, true).rawRows, QStringList{"014A70"});
    EXPECT_TRUE(radio::examineReceiveBuffer(4, binary, awaiting, false).rawRows.isEmpty());
}

// rows holds the hex of each removed frame in order. left is the hex of what must stay in the
// buffer, and "" means the buffer is emptied.
struct CivCase {
    const char* name;
    int protocol;
    const char* burst;
    std::int64_t hz;
    QStringList rows;
    const char* left;
};

// Each complete frame through FD is removed and gives one row, and bytes after the last FD wait
// for the next piece. An echo, an acknowledgement, a broadcast, a stray leading byte, a nibble
// above 9, or a data count wrong for the protocol (four on 2, five on 13) decodes to nothing. With
// two reports, the later one wins.
TEST(ReplyDecoding, CivFramesLeaveTheBufferOneByOne) {
    const CivCase cases[] = {
        {"echo, report, start of the next frame", 2, "FE FE 58 E0 03 FD FE FE E0 58 03 00 00 07 14 00 FD FE FE",
         14'070'000, {"FEFE58E003FD", "FEFEE058030000071400FD"}, "FE FE"},
        {"two reports: the last one wins", 2, "FE FE E0 58 03 00 00 07 14 00 FD FE FE E0 58 03 00 00 03 07 00 FD",
         7'030'000, {"FEFEE058030000071400FD", "FEFEE058030000030700FD"}, ""},
        {"report without data bytes", 2, "FE FE E0 58 03 FD", -1, {"FEFEE05803FD"}, ""},
        {"four data bytes on protocol 2", 2, "FE FE E0 58 03 00 00 07 14 FD", -1, {"FEFEE0580300000714FD"}, ""},
        {"noise nibble in a report", 2, "FE FE E0 58 03 00 00 0A 14 00 FD", -1, {"FEFEE0580300000A1400FD"}, ""},
        {"acknowledgement", 2, "FE FE E0 58 FB FD", -1, {"FEFEE058FBFD"}, ""},
        {"broadcast to 00", 2, "FE FE 00 58 00 00 00 07 14 00 FD", -1, {"FEFE0058000000071400FD"}, ""},
        {"stray byte before a report", 2, "55 FE FE E0 58 03 00 00 07 14 00 FD", -1, {"55FEFEE058030000071400FD"}, ""},
        {"incomplete frame waits", 2, "FE FE E0 58 03 00 00", -1, {}, "FE FE E0 58 03 00 00"},
        {"protocol 13 report", 13, "FE FE E0 04 03 00 00 07 14 FD", 14'070'000, {"FEFEE0040300000714FD"}, ""},
        {"protocol 13 with five data bytes", 13, "FE FE E0 04 03 00 00 07 14 00 FD", -1, {"FEFEE004030000071400FD"}, ""},
    };
    for (const CivCase& c : cases) {
        QByteArray buffer = hex(c.burst);
        bool awaiting = false;
        // The latch starts cleared. The CI-V protocols do not use it.
        const radio::ReceiveOutcome out = radio::examineReceiveBuffer(c.protocol, buffer, awaiting, true);
        EXPECT_EQ(out.hz.value_or(-1), c.hz) << c.name;
        EXPECT_EQ(out.rawRows, c.rows) << c.name;
        EXPECT_EQ(buffer, hex(c.left)) << c.name;
    }
}

// Hertz are shown as whole megahertz with six decimals, so 500,000 Hz reads 0.500000 and a single
// hertz still shows in 432.100001.
TEST(FrequencyText, MegahertzWithSixDecimals) {
    EXPECT_EQ(radio::formatMHz(14'070'000), "14.070000");
    EXPECT_EQ(radio::formatMHz(500'000), "0.500000");
    EXPECT_EQ(radio::formatMHz(432'100'001), "432.100001");
}

// The rows imply that the size picks the unit: up to 500 is MHz, larger numbers up to 500,000 are
// kHz, and above that is Hz. So 500.001 is 500,001 Hz and 500000 is 500 MHz. Fractions of a hertz
// are dropped, so 7.0301999 gives 7,030,199. Anything below 0.5 MHz or above 500 MHz is refused.
TEST(TypedFrequency, MegahertzKilohertzOrHertzReadExactly) {
    struct Case { const char* typed; std::int64_t hz; };
    const Case cases[] = {
        {"7.0301999", 7'030'199}, {"7030.5", 7'030'500}, {"7030000", 7'030'000}, {"500", 500'000'000},
        {"500.001", 500'001},     {"500000", 500'000'000}, {"0.5", 500'000},   {"0.4999", -1},
        {"500000001", -1},        {"abc", -1},             {"", -1},           {"-7", -1},
        {"1.001", 1'001'000},     {"14.025", 14'025'000},  {" 14.025 ", 14'025'000}, {".5", 500'000},
        {"1e1", 10'000'000},      {"14.0.25", -1},
    };
    // -1 is the value for any refused text: empty, negative, malformed or out of range.
    for (const Case& c : cases) EXPECT_EQ(radio::parseTypedFrequency(c.typed), c.hz) << c.typed;
}

}  // namespace
