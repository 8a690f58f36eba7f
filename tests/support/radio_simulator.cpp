// The simulated transceiver behind a pseudo-terminal: parses the program's
// commands for its protocol, keeps a VFO and answers in that protocol's shape.
#include "support/radio_simulator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "app/globals.h"
#include "radio/radio_link.h"
#include "radio/radio_models.h"

namespace testenv {
namespace {

// Decimal text left-padded with zeros to width, e.g. digits(14074000, 11) is "00014074000"; a
// longer number is kept whole, not cut.
QByteArray digits(std::int64_t value, int width) {
    const QByteArray d = QByteArray::number(static_cast<qlonglong>(value));
    return QByteArray(std::max<int>(0, width - d.size()), '0') + d;
}

// Digit text packed two digits per byte, in text order.
QByteArray bcd(const QByteArray& text) {
    QByteArray out;
    // Packs digit pairs high nibble first: "001234" gives 0x00 0x12 0x34. An odd last digit is
    // dropped.
    for (int i = 0; i + 1 < text.size(); i += 2) out.append(char(((text[i] - '0') << 4) | (text[i + 1] - '0')));
    return out;
}

QByteArray reversed(QByteArray b) {
    std::reverse(b.begin(), b.end());
    return b;
}

// Reads packed digits most significant byte first, two decimal digits per byte: 0x01 0x40 0x74
// 0x00 gives 1407400.
std::int64_t fromBcd(const QByteArray& bytes) {
    std::int64_t v = 0;
    for (char c : bytes) v = v * 100 + ((uchar(c) >> 4) * 10) + (uchar(c) & 0x0F);
    return v;
}

// Writes the low count bytes of value big-endian starting at index at; out must already be that
// long, as the zero-filled replies below are.
void putBigEndian(QByteArray& out, int at, std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i, value >>= 8) out[at + i] = char(value & 0xFF);
}

}  // namespace

// If openpty fails, both descriptors are -1 and no notifier exists, so writeOut and hangUp do
// nothing and slavePath_ stays empty.
RadioSimulator::RadioSimulator(std::int64_t protocol, std::int64_t vfoHz, char civAddress)
    : protocol_(protocol), vfoHz_(vfoHz), civ_(civAddress) {
    char name[128] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    // Raw mode on the slave stops the line discipline from echoing or translating bytes such as
    // '\r', so binary frames pass unchanged.
    termios tio{};
    if (::tcgetattr(slave_, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave_, TCSANOW, &tio);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // The master was made non-blocking just above, so readMaster can drain it until read fails
    // with EAGAIN.
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &RadioSimulator::readMaster);
}

// hangUp closes only the master; the slave, open since construction, is closed last.
RadioSimulator::~RadioSimulator() {
    hangUp();
    if (slave_ >= 0) ::close(slave_);
}

// The notifier is disabled and deleted before the master closes, so no read is signalled on a
// closed descriptor; a second call does nothing more.
void RadioSimulator::hangUp() {
    if (notifier_) {
        notifier_->setEnabled(false);
        delete notifier_;
        notifier_ = nullptr;
    }
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

// received_ keeps every byte ever seen, while pending_ holds only what parseCommands has not
// consumed yet.
void RadioSimulator::readMaster() {
    char chunk[1024];
    for (;;) {
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n <= 0) break;
        received_.append(chunk, static_cast<int>(n));
        pending_.append(chunk, static_cast<int>(n));
    }
    parseCommands();
}

// Consumes whole commands from pending_ and leaves an incomplete tail for the next read; the
// framing depends only on the protocol number.
void RadioSimulator::parseCommands() {
    const std::int64_t p = protocol_;
    auto take = [this](int n) {
        const QByteArray c = pending_.left(n);
        pending_.remove(0, n);
        return c;
    };
    // Text commands end in ';'. "FA;" reads, and "FA" with digits sets the VFO, e.g.
    // "FA00014074000;" sets 14074000 Hz; any other command is dropped.
    if (p == 1 || p == 3 || p == 16) {
        for (int end = pending_.indexOf(';'); end >= 0; end = pending_.indexOf(';')) {
            const QByteArray c = take(end + 1);
            if (c == "FA;") answerRead(c);
            else if (c.startsWith("FA")) { vfoHz_ = c.mid(2, c.size() - 3).toLongLong(); ++sets_; }
        }
    } else if (p == 11) {
        // Same scheme ending in '\r': "?AF\r" reads and "*AF" with digits sets.
        for (int end = pending_.indexOf('\r'); end >= 0; end = pending_.indexOf('\r')) {
            const QByteArray c = take(end + 1);
            if (c == "?AF\r") answerRead(c);
            else if (c.startsWith("*AF")) { vfoHz_ = c.mid(3, c.size() - 4).toLongLong(); ++sets_; }
        }
    } else if (p == 6 || p == 9) {
        // Sets have no terminator: "*A" plus four big-endian frequency bytes and one more byte
        // make seven. A prefix that could still grow into a command waits for more bytes, and
        // anything else is dropped one byte at a time.
        while (!pending_.isEmpty()) {
            if (pending_.startsWith("?A\r")) answerRead(take(3));
            else if (pending_.startsWith("*A") && pending_.size() >= 7) {
                const QByteArray c = take(7);
                vfoHz_ = (std::int64_t(uchar(c[2])) << 24) | (uchar(c[3]) << 16) | (uchar(c[4]) << 8) | uchar(c[5]);
                ++sets_;
            } else if (pending_.startsWith("*A") || pending_ == "?" || pending_ == "?A" || pending_ == "*") break;
            else take(1);
        }
    } else if (p == 2 || p == 13) {
        // A frame ends in 0xFD and must begin 0xFE 0xFE followed by this radio's address; byte 4
        // selects the command.
        for (int end = pending_.indexOf(char(0xFD)); end >= 0; end = pending_.indexOf(char(0xFD))) {
            const QByteArray f = take(end + 1);
            if (f.size() < 6 || uchar(f[0]) != 0xFE || uchar(f[1]) != 0xFE || f[2] != civ_) continue;
            // A six-byte frame with command 0x03 is a read. Command 0x05 carries BCD least
            // significant byte first from byte 5 to the end, and is answered with the six-byte
            // ack.
            if (f[4] == 0x03 && f.size() == 6) answerRead(f);
            else if (f[4] == 0x05) {
                vfoHz_ = fromBcd(reversed(f.mid(5, f.size() - 6)));
                ++sets_;
                const char ack[] = {char(0xFE), char(0xFE), char(0xE0), civ_, char(0xFB), char(0xFD)};
                deliver(QByteArray(ack, 6), f);
            }
        }
    } else if (p >= 4 && p <= 15) {
        // Fixed five-byte commands with the opcode last, and a partial command waits for more
        // bytes. Protocol 4 sends tens of hertz most significant first, the others least
        // significant first, e.g. 0x01 0x40 0x74 0x00 under protocol 4 sets 14074000 Hz.
        while (pending_.size() >= 5) {
            const QByteArray c = take(5);
            const uchar op = uchar(c[4]);
            // The read opcode differs by protocol, and some also require a given byte 3; commands
            // that match nothing are consumed and ignored.
            const bool isRead = (p == 4 && op == 0x03) || (p == 15 && op == 0x0E) ||
                                (p == 10 && op == 0x10 && c[3] == 0x03) ||
                                (p != 4 && p != 10 && p != 15 && op == 0x10 && c[3] == 0x02);
            if (isRead) answerRead(c);
            else if (p == 4 && op == 0x01) { vfoHz_ = fromBcd(c.left(4)) * 10; ++sets_; }
            else if (p != 4 && op == 0x0A) { vfoHz_ = fromBcd(reversed(c.left(4))) * 10; ++sets_; }
        }
    }
}

// Unknown protocols get an empty reply, which writeOut skips.
QByteArray RadioSimulator::replyFor(std::int64_t hz) const {
    // Tens of hertz, rounded to the nearest: 14074006 Hz gives (14074006 + 5) / 10 = 1407401.
    const std::int64_t units = (hz + 5) / 10;
    switch (protocol_) {
    case 1: return "FA" + digits(hz, 11) + ";";
    case 3: return "FA" + digits(hz, 8) + ";";
    case 16: return "FA" + digits(hz, 9) + ";";
    case 11: return "@AF" + digits(hz, 8) + "\r";
    case 2:
    case 13: {
        // Protocol 2 sends ten digits (five bytes) and 13 sends eight (four bytes), both least
        // significant byte first.
        const QByteArray head = QByteArray("\xFE\xFE\xE0", 3) + QByteArray(1, civ_) + QByteArray(1, 0x03);
        return head + reversed(bcd(digits(hz, protocol_ == 2 ? 10 : 8))) + QByteArray(1, char(0xFD));
    }
    case 4: return bcd(digits(units, 8)) + QByteArray(1, 0x01);
    case 5: {
        QByteArray r(16, '\0');
        // The fixed-size replies are zero-filled apart from the frequency at each protocol's
        // offset; here the unit count is shifted four bits left.
        putBigEndian(r, 1, std::uint64_t(units) << 4, 4);
        return r;
    }
    case 6:
    case 9: {
        QByteArray r("A\0\0\0\0\r", 6);
        putBigEndian(r, 1, std::uint64_t(hz), 4);
        return r;
    }
    case 7: {
        QByteArray r(19, '\0');
        putBigEndian(r, 2, std::uint64_t(units), 3);
        return r;
    }
    case 8:
    case 12: {
        QByteArray r(16, '\0');
        putBigEndian(r, 1, std::uint64_t(units), 3);
        return r;
    }
    case 10: {
        QByteArray r(28, '\0');
        putBigEndian(r, 1, std::uint64_t(hz), 4);
        return r;
    }
    case 14: {
        QByteArray r(345, '\0');
        r.replace(1, 5, bcd(digits(hz, 10)));
        return r;
    }
    case 15: {
        QByteArray r(75, '\0');
        r.replace(5, 4, reversed(bcd(digits(units, 8))));
        return r;
    }
    default: return {};
    }
}

// The read is counted even when the fault setting sends nothing back.
void RadioSimulator::answerRead(const QByteArray& command) {
    ++reads_;
    deliver(replyFor(vfoHz_), command);
}

// The fault applies to every reply, acks included: halves 40 ms apart, one byte every 3 ms, a
// stray 'x' first, the command echoed first, nothing, 0xFF bytes half the reply's length (at least
// one), or 600 'U' bytes.
void RadioSimulator::deliver(const QByteArray& reply, const QByteArray& command) {
    switch (fault_) {
    case Fault::None: writeOut(reply); break;
    case Fault::Chunked:
        writeOut(reply.left(reply.size() / 2));
        writeLater(reply.mid(reply.size() / 2), 40);
        break;
    case Fault::ByteByByte:
        for (int i = 0; i < reply.size(); ++i) writeLater(reply.mid(i, 1), 3 * i);
        break;
    case Fault::StrayByteFirst: writeOut(QByteArray(1, 'x') + reply); break;
    case Fault::EchoCommand: writeOut(command + reply); break;
    case Fault::Silence: break;
    case Fault::Garbage: writeOut(QByteArray(std::max<int>(1, static_cast<int>(reply.size() / 2)), char(0xFF))); break;
    case Fault::OverlongBurst: writeOut(QByteArray(600, 'U')); break;
    }
}

void RadioSimulator::writeOut(const QByteArray& bytes) {
    if (master_ < 0 || bytes.isEmpty()) return;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        // EAGAIN and EINTR retry at once; any other error drops the rest of the bytes.
        if (n > 0) done += n;
        else if (errno != EAGAIN && errno != EINTR) return;
    }
}

void RadioSimulator::writeLater(const QByteArray& bytes, int delayMs) {
    // With this object as context, a write still scheduled when the simulator is destroyed never
    // runs.
    QTimer::singleShot(delayMs, this, [this, bytes] { writeOut(bytes); });
}

// Pumps events for up to 5 ms per pass and sleeps 1 ms between passes until done holds or
// timeoutMs passes. The final done() is the result, so a condition met at the deadline still
// counts.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents();
        if (!done()) ::usleep(1000);
    }
    return done();
}

// Resets the shared link and marks the port closed, so the next test starts with no open port.
RadioLinkGuard::~RadioLinkGuard() {
    radio::RadioLink::instance().resetForTests();
    Globals::G_Radio_PortOpen = false;
}

// Sets up one configuration named "Shack", not connected and with no model, port or flags.
void useOneEmptyRadioConfig() {
    using namespace Globals;
    LoadRadioInfo();
    G_Radio_Setups_Count = 1;
    G_Radio_Current_Config_Nr = 1;
    // Each per-config vector has two entries, with index 0 left empty so that config 1 sits at
    // index 1.
    G_Radio_Config_Name = {QString(), "Shack"};
    G_Radio_Connected = {QString(), "NO"};
    G_Radio_Model_Name = {QString(), QString()};
    G_Radio_Model_Number = {0, 0};
    G_Radio_Protocol = {0, 0};
    G_Radio_CommPort = G_Radio_BaudRate = G_Radio_CIVPort = G_Radio_Parity = G_Radio_Stop_Bits = {QString(), QString()};
    G_Radio_CTS_FC = G_Radio_DTR_FC = G_Radio_XonXoff = G_Radio_DTR_On = G_Radio_RTS_On = {false, false};
}

}  // namespace testenv
