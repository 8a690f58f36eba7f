// The serial link: port open and close with the configuration's line
// settings, the frequency commands, and the receive handler that decodes.
#include "radio/radio_link.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSerialPortInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#endif

#include "app/settings.h"
#include "membership/band_table.h"
#include "platform/prompts.h"
#include "radio/protocols.h"
#include "radio/radio_models.h"

namespace radio {
namespace {

// This is the status text shown whenever no port is open.
const QString kNoRadio = QStringLiteral("No Radio Connected");
// Model names are compared with this text, letter case ignored; only this model gets catOn and
// catOff.
const QString kFt847 = QStringLiteral("Yaesu FT-847");

// Sent after the port opens (OpenRadioPort) for the model in kFt847 alone.
QByteArray catOn() { return QByteArray(5, '\0'); }
// Sent before the port closes (CloseRadioPort, shutdownRadioPort) for the same model.
QByteArray catOff() { return QByteArray(4, '\0') + QByteArray(1, char(0x80)); }

// The index of the configuration in use. Every per-configuration array is indexed by it.
Integer current() { return Globals::G_Radio_Current_Config_Nr; }

// Makes sure element k of every configuration array exists, so a write
// through G_Radio_Current_Config_Nr never goes past an array's end.
void ensureConfigSlot(Integer k) {
    using namespace Globals;
    // A negative index grows nothing; callers that write through it rely on it being 0 or more.
    if (k < 0) return;
    const auto n = static_cast<qsizetype>(k + 1);
    auto grow = [n](auto& array) {
        // Arrays only grow, so existing configurations are never cut short.
        if (array.size() < n) array.resize(n);
    };
    grow(G_Radio_Config_Name); grow(G_Radio_Connected); grow(G_Radio_Model_Name); grow(G_Radio_Model_Number);
    grow(G_Radio_Protocol); grow(G_Radio_CommPort); grow(G_Radio_BaudRate); grow(G_Radio_CIVPort);
    grow(G_Radio_Parity); grow(G_Radio_Stop_Bits); grow(G_Radio_CTS_FC); grow(G_Radio_DTR_FC);
    grow(G_Radio_XonXoff); grow(G_Radio_DTR_On); grow(G_Radio_RTS_On);
}

template <typename T>
T configValue(const QVector<T>& array, T fallback = T()) {
    // An index outside the array gives the fallback and not a read past the end.
    const Integer k = current();
    return (k >= 0 && k < array.size()) ? array[k] : fallback;
}

// The fallback 0 is outside 1..16, so an unset protocol builds no command (NoProtocol).
Integer currentProtocol() { return configValue(Globals::G_Radio_Protocol, Integer(0)); }
QString currentCiv() { return configValue(Globals::G_Radio_CIVPort); }
QString currentModel() { return configValue(Globals::G_Radio_Model_Name); }

// The text goes out through the single link's announceStatus, not by calling a window.
void setStatus(const QString& text) { RadioLink::instance().announceStatus(text); }

// Every open, failed open and close saves the settings through this.
void saveSettings() { Globals::SaveIniFile(); }

// The number a text begins with, as the baud rate field is read: leading
// blanks skipped, digits with an optional fraction, truncated; 0 for none.
Integer leadingWholeNumber(const QString& text) {
    // The pattern takes whole digits alone, so "9600.0" reads as 9600 and "abc" as 0; a sign is
    // allowed, and "-9600" falls to the default case of openPort.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// The device of a port name: the system location of the last listed port of
// that name (letter case ignored); an absolute path is a device already.
QString deviceFor(const QString& portName) {
    // The last listed port whose name matches wins. An empty result makes openPort report the port
    // as not found.
    QString device;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (info.portName().compare(portName, Qt::CaseInsensitive) == 0) device = info.systemLocation();
    if (device.isEmpty() && portName.startsWith(QLatin1Char('/'))) device = portName;
    return device;
}

}  // namespace

RadioLink& RadioLink::instance() {
    // Allocated once and never deleted, so it outlives the destruction of other statics.
    static RadioLink* link = new RadioLink;  // lives for the whole run
    return *link;
}

// These settings are the defaults that an unlisted baud rate, or unknown stop bits and parity,
// leave in place; resetForTests restores the same values.
RadioLink::RadioLink() {
    port_.setObjectName(QStringLiteral("RadioPort"));
    port_.setBaudRate(57600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    connect(&port_, &QSerialPort::readyRead, this, &RadioLink::RadioPort_DataAvailable);
    connect(&port_, &QSerialPort::errorOccurred, this, &RadioLink::portFailed);
}

// The message is kept for lastError_ as well as sent out.
void RadioLink::reportProblem(const QString& message) {
    lastError_ = message;
    Q_EMIT errorOccurred(message);
}

// Status rows reach the raw data view only while the setup window asked for rows.
void RadioLink::addRawRow(const QString& row) {
    if (rawRowsWanted_) Q_EMIT rawDataReceived(row);
}

bool RadioLink::openPort(const QString& portName, const QString& baud, const QString& parity, const QString& stopBits,
                         bool ctsFlow, bool dtrFlow, bool xonXoff, bool dtrOn, bool rtsOn) {
    // Closing first means the line settings below apply to a closed port, and lastError_ then
    // holds only this open's problems.
    closePort();
    lastError_.clear();
    QStringList notes;

    port_.setPortName(deviceFor(portName));

    // Only the listed rates are applied. Example: "4800 baud" reads as 4800 and is set; "1000"
    // keeps whatever rate the port had.
    switch (leadingWholeNumber(baud)) {
    case 300: case 1200: case 2400: case 4800: case 9600: case 19200: case 38400: case 57600: case 115200:
        port_.setBaudRate(static_cast<qint32>(leadingWholeNumber(baud)));
        break;
    default:
        break;  // an unlisted rate leaves the port's rate as it was
    }

    // Text other than "1.0", "2.0" and "1.5" leaves the stop bits as they were.
    if (stopBits.compare(QStringLiteral("1.0"), Qt::CaseInsensitive) == 0) {
        port_.setStopBits(QSerialPort::OneStop);
    } else if (stopBits.compare(QStringLiteral("2.0"), Qt::CaseInsensitive) == 0) {
        port_.setStopBits(QSerialPort::TwoStop);
    } else if (stopBits.compare(QStringLiteral("1.5"), Qt::CaseInsensitive) == 0) {
#ifdef Q_OS_WIN
        port_.setStopBits(QSerialPort::OneAndHalfStop);
#else
        notes << QStringLiteral("1.5 stop bits are not available on this computer; the stop bits were left as they were");
#endif
    }

    // Text other than these three leaves the parity as it was.
    if (parity.compare(QStringLiteral("None"), Qt::CaseInsensitive) == 0) port_.setParity(QSerialPort::NoParity);
    else if (parity.compare(QStringLiteral("Even"), Qt::CaseInsensitive) == 0) port_.setParity(QSerialPort::EvenParity);
    else if (parity.compare(QStringLiteral("Odd"), Qt::CaseInsensitive) == 0) port_.setParity(QSerialPort::OddParity);

    port_.setDataBits(QSerialPort::Data8);

    // The serial layer offers one flow control at a time and none on DTR.
    if (ctsFlow) port_.setFlowControl(QSerialPort::HardwareControl);
    else if (xonXoff) port_.setFlowControl(QSerialPort::SoftwareControl);
    else port_.setFlowControl(QSerialPort::NoFlowControl);
    // Both ticked: hardware flow control was chosen above, and the operator is told so.
    if (ctsFlow && xonXoff)
        notes << QStringLiteral("CTS and Xon/Xoff flow control cannot be used together; CTS flow control is used");
    if (dtrFlow) notes << QStringLiteral("DTR flow control is not available on this computer and is not used");

    // An empty name comes from deviceFor, which found no listed port and no absolute path.
    if (port_.portName().isEmpty()) {
        reportProblem(QStringLiteral("Serial port \"%1\" was not found").arg(portName));
        return false;
    }
    if (!port_.open(QIODevice::ReadWrite)) {
        reportProblem(QStringLiteral("Unable to open serial port \"%1\": %2").arg(portName, port_.errorString()));
        // The error is cleared so the port's next use does not start with this failure set.
        port_.clearError();
        return false;
    }
    // Modem lines: a pseudo-terminal or a bare adapter has none, which must
    // not fail the open.
    if (!port_.setDataTerminalReady(dtrOn)) port_.clearError();
    // Under hardware flow control the serial layer drives RTS itself and refuses a manual setting,
    // so RTS is left alone then.
    if (!ctsFlow && !port_.setRequestToSend(rtsOn)) port_.clearError();
    // Notes reach the operator only after a successful open; lastError_ then holds them or stays
    // empty.
    for (const QString& note : notes) Q_EMIT errorOccurred(note);
    lastError_ = notes.join(QLatin1Char('\n'));
    return true;
}

// The error is cleared even when the port was already closed.
void RadioLink::closePort() {
    if (port_.isOpen()) port_.close();
    port_.clearError();
}

void RadioLink::sendCommand(const QByteArray& bytes, bool pushNow) {
    // The buffers are cleared even with the port closed, so a stale partial reply cannot be
    // decoded with the next bytes.
    buffer_.clear();
    Globals::G_Radio_RecvBuffer.clear();
    if (!port_.isOpen()) return;
    // A late reply still waiting in the port must not be glued to the next one.
    port_.readAll();
    port_.clear(QSerialPort::Input);
    // The line may have been found gone just now.
    if (bytes.isEmpty() || !port_.isOpen()) return;
    port_.write(bytes);
    // Only read commands (GetRadioFreq) push the bytes out at once; set commands leave the write
    // to the event loop.
    if (pushNow && port_.isOpen()) port_.flush();
}

// Each readyRead hands everything read so far to takeBytes.
void RadioLink::RadioPort_DataAvailable() { takeBytes(port_.readAll()); }

void RadioLink::takeBytes(const QByteArray& bytes) {
    buffer_.append(bytes);
    // Past 500 bytes the whole buffer, new bytes included, is dropped without decoding, so a
    // protocol whose reply never matches cannot grow it without end.
    if (buffer_.size() > kReceiveBufferLimit) {
        buffer_.clear();
        Globals::G_Radio_RecvBuffer.clear();
        return;
    }
    // The latch is passed by reference, so a taken protocol-12 reply clears awaitingRadioData_
    // here.
    const ReceiveOutcome outcome = examineReceiveBuffer(currentProtocol(), buffer_, awaitingRadioData_, rawRowsWanted_);
    // The global copy is set after the examination, so it shows the buffer without any CI-V frames
    // taken out.
    Globals::G_Radio_RecvBuffer = QString::fromLatin1(buffer_);
    for (const QString& row : outcome.rawRows) Q_EMIT rawDataReceived(row);
    if (outcome.hz) deliver(*outcome.hz);
}

// The band comes from the same MHz text the windows show.
void RadioLink::deliver(qint64 hz) {
    const QString text = formatMHz(hz);
    Q_EMIT frequencyChanged(hz, text, Globals::BandFromFreq(text));
}

void RadioLink::portFailed(QSerialPort::SerialPortError error) {
    // A modem line the device lacks (UnsupportedOperationError) changes
    // nothing; a read or write that failed may mean the line is gone, or only
    // that a wake-up found no byte waiting: the line itself is asked which.
    // Once it is closed, later errors find the port closed and do nothing.
    if (!port_.isOpen()) return;
    // Errors other than these three, such as a modem line the device lacks, are ignored.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError && error != QSerialPort::WriteError)
        return;
    // An empty reason means the line is still there, and the port stays open.
    const QString why = whyLineGone(error);
    if (!why.isEmpty()) lose(why);
}

QString RadioLink::whyLineGone(QSerialPort::SerialPortError error) const {
#ifdef Q_OS_UNIX
    // The serial layer reports a read of no bytes (what a hung-up line gives)
    // with whatever error number the thread's last failed call left, so the
    // kind of error it names cannot be trusted either way.
    Q_UNUSED(error);
    // The poll below has a zero timeout, so it only looks and never waits.
    const int fd = static_cast<int>(port_.handle());
    pollfd line{fd, POLLIN, 0};
    int ready = 0;
    // A call cut short by a signal is retried.
    do ready = ::poll(&line, 1, 0);
    while (ready < 0 && errno == EINTR);
    if (ready < 0 || (line.revents & POLLNVAL)) return port_.errorString();
    if (line.revents & (POLLHUP | POLLERR)) return QStringLiteral("the line was hung up");
    // Nothing is waiting and there is no hang-up: the failed read found no byte, and the line is
    // kept.
    if (!(line.revents & POLLIN)) return {};  // nothing waiting: a read that found no byte
    int waiting = 0;
    if (::ioctl(fd, FIONREAD, &waiting) != 0) return port_.errorString();
    // Readable with 0 bytes waiting is end of file, the sign of a line gone. Bytes waiting mean
    // the line still works.
    return waiting == 0 ? QStringLiteral("the line is at its end") : QString();
#else
    return error == QSerialPort::ResourceError ? port_.errorString() : QString();
#endif
}

void RadioLink::lose(const QString& why) {
    // The port is closed first, so errors it raises while the rest runs find it closed and do
    // nothing (see portFailed).
    closePort();  // the serial layer watches the line no longer
    buffer_.clear();
    Globals::G_Radio_RecvBuffer.clear();
    // The protocol-12 latch is released, so a reply after a later reopen is not taken unasked.
    awaitingRadioData_ = false;
    Globals::G_Radio_PortOpen = false;
    setStatus(kNoRadio);
    // Lost is announced before the problem text, so listeners see the port gone when the message
    // arrives.
    announcePort(PortChange::Lost);
    reportProblem(QStringLiteral("The radio's serial port was lost: %1").arg(why));
}

void RadioLink::resetForTests() {
    closePort();
    buffer_.clear();
    awaitingRadioData_ = false;
    rawRowsWanted_ = false;
    lastError_.clear();
    // The port settings go back to the constructor's defaults.
    port_.setPortName(QString());
    port_.setBaudRate(57600);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
}

// G_Radio_Connected is left as it was, unlike CloseRadioPort, so reopenConnectedRadio reopens the
// same configuration on the next start.
void shutdownRadioPort() {
    RadioLink& link = RadioLink::instance();
    if (!link.isOpen()) return;
    if (currentModel().compare(kFt847, Qt::CaseInsensitive) == 0) {
        link.port().write(catOff());
        link.port().flush();
    }
    link.closePort();
    Globals::G_Radio_PortOpen = false;
}

bool reopenConnectedRadio() {
    using namespace Globals;
    // Index 0 is skipped, and k is bounded by both the count and G_Radio_Connected's size.
    for (Integer k = 1; k <= G_Radio_Setups_Count && k < G_Radio_Connected.size(); ++k) {
        if (G_Radio_Connected[k] != QStringLiteral("YES")) continue;
        // The current configuration is set before opening, because OpenRadioPort writes into the
        // current slot.
        G_Radio_Current_Config_Nr = k;
        // Only G_Radio_Connected was size-checked by the loop; the other arrays are grown before
        // they are indexed.
        ensureConfigSlot(k);
        bool ok = true;
        // With any of these empty, nothing is opened and `ok` stays true; the status then shows no
        // radio.
        if (!G_Radio_Model_Name[k].isEmpty() && !G_Radio_CommPort[k].isEmpty() && !G_Radio_BaudRate[k].isEmpty() &&
            G_Radio_Info_Count > 0) {
            ok = OpenRadioPort(G_Radio_Model_Name[k], G_Radio_CommPort[k], G_Radio_BaudRate[k], G_Radio_Parity[k],
                               G_Radio_Stop_Bits[k], G_Radio_CIVPort[k], G_Radio_CTS_FC[k], G_Radio_DTR_FC[k],
                               G_Radio_XonXoff[k], G_Radio_DTR_On[k], G_Radio_RTS_On[k]);
        }
        if (!G_Radio_PortOpen) setStatus(kNoRadio);
        // Only the first configuration marked YES is tried.
        return ok;
    }
    if (!G_Radio_PortOpen) setStatus(kNoRadio);
    return true;
}

Integer parseTypedFrequency(const QString& typed) {
    const QString text = typed.trimmed();
    // The pattern admits only a sign, digits and one optional point. Empty text and "." match it
    // but have no digits, so they go to the fallback below.
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = plain.match(text);
    const QString whole = m.captured(2), fraction = m.captured(3);
    // At most 30 digits are taken, which bounds both n and scale.
    if (m.hasMatch() && !(whole.isEmpty() && fraction.isEmpty()) && whole.size() + fraction.size() <= 30) {
        // v = n / 10^d, read exactly.
        __extension__ typedef __int128 Wide;
        Wide n = 0, scale = 1;
        for (QChar c : whole + fraction) n = n * 10 + (c.unicode() - '0');
        for (qsizetype i = 0; i < fraction.size(); ++i) scale *= 10;
        if (m.captured(1) == QStringLiteral("-")) n = -n;
        // 2n ≥ scale means the value is at least 0.5, read as MHz. Example: "14.074" gives n =
        // 14074 and scale = 1000, so 14074 × 1,000,000 / 1000 = 14,074,000 Hz.
        if (2 * n >= scale && n <= 500 * scale) return static_cast<Integer>(n * 1'000'000 / scale);
        // Read as kHz. Example: "7050" fails the MHz range (above 500) and gives 7,050,000 Hz.
        // Exactly 500 was already taken as MHz above, giving 500,000,000 Hz.
        if (n >= 500 * scale && n <= 500'000 * scale) return static_cast<Integer>(n * 1'000 / scale);
        // Read as hertz; fractions of a hertz are truncated by the division.
        if (n >= 500'000 * scale && n <= 500'000'000 * scale) return static_cast<Integer>(n / scale);
        // Negatives, values below 0.5, and values above 500,000,000 give -1.
        return -1;
    }
    bool ok = false;
    // Text the pattern refused, such as "1e3", is read by the C locale; "1e3" is 1000 and becomes
    // 1,000,000 Hz.
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok) return -1;
    // The same three ranges as above, but each is truncated from a double.
    if (v >= 0.5 && v <= 500) return static_cast<Integer>(v * 1'000'000);
    if (v >= 500 && v <= 500'000) return static_cast<Integer>(v * 1'000);
    if (v >= 500'000 && v <= 500'000'000) return static_cast<Integer>(v);
    return -1;
}

}  // namespace radio

namespace Globals {

bool OpenRadioPort(const QString& model, const QString& port, const QString& baud, const QString& parity,
                   const QString& stopBits, const QString& civ, bool ctsFlow, bool dtrFlow, bool xonXoff,
                   bool dtrOn, bool rtsOn) {
    radio::RadioLink& link = radio::RadioLink::instance();
    // The global open flag follows the link's result, and the rest of this function branches on
    // it.
    G_Radio_PortOpen = link.openPort(port, baud, parity, stopBits, ctsFlow, dtrFlow, xonXoff, dtrOn, rtsOn);
    const Integer k = G_Radio_Current_Config_Nr;
    // The slot is grown before the writes below index it.
    radio::ensureConfigSlot(k);
    if (G_Radio_PortOpen) {
        G_Radio_BaudRate[k] = baud;
        G_Radio_CIVPort[k] = civ;
        G_Radio_CommPort[k] = port;
        G_Radio_Connected[k] = QStringLiteral("YES");
        G_Radio_CTS_FC[k] = ctsFlow;
        G_Radio_DTR_FC[k] = dtrFlow;
        G_Radio_DTR_On[k] = dtrOn;
        G_Radio_Model_Name[k] = model;
        // An unknown model keeps the old model number, and the protocol below is then derived from
        // that number.
        if (const Integer row = radio::findModelRow(model); row > 0) G_Radio_Model_Number[k] = row;
        G_Radio_Parity[k] = parity;
        G_Radio_Protocol[k] = radio::protocolOfRow(G_Radio_Model_Number[k]);
        G_Radio_RTS_On[k] = rtsOn;
        G_Radio_Stop_Bits[k] = stopBits;
        G_Radio_XonXoff[k] = xonXoff;
        radio::setStatus(QStringLiteral("Radio ") + G_Radio_Model_Name[k] + QStringLiteral(" Connected"));
        // Both directions of the port are emptied before anything is sent.
        link.port().clear();
        if (link.isOpen() && G_Radio_Model_Name[k].compare(radio::kFt847, Qt::CaseInsensitive) == 0) {
            link.port().write(radio::catOn());
            link.port().flush();
        }
    } else {
        // A failed open marks the configuration as not connected, so reopenConnectedRadio skips it
        // on the next start.
        G_Radio_Connected[k] = QStringLiteral("NO");
        radio::setStatus(radio::kNoRadio);
    }
    // The announcement comes after the globals are set, so listeners read the new state.
    link.announcePort(G_Radio_PortOpen ? radio::RadioLink::PortChange::Opened : radio::RadioLink::PortChange::OpenFailed);
    radio::saveSettings();
    return G_Radio_PortOpen;
}

void CloseRadioPort() {
    radio::RadioLink& link = radio::RadioLink::instance();
    // catOff is written and flushed while the port is still open.
    if (link.isOpen() && radio::currentModel().compare(radio::kFt847, Qt::CaseInsensitive) == 0) {
        link.port().write(radio::catOff());
        link.port().flush();
    }
    link.closePort();
    G_Radio_PortOpen = false;
    radio::ensureConfigSlot(G_Radio_Current_Config_Nr);
    // The current slot is marked not connected, so the next start does not reopen it.
    G_Radio_Connected[G_Radio_Current_Config_Nr] = QStringLiteral("NO");
    radio::saveSettings();
    radio::setStatus(radio::kNoRadio);
    link.announcePort(radio::RadioLink::PortChange::Closed);
}

void GetRadioFreq() {
    radio::RadioLink& link = radio::RadioLink::instance();
    if (!link.isOpen()) return;
    const Integer protocol = radio::currentProtocol();
    const radio::Command command = radio::readCommand(protocol, radio::currentCiv());
    // The latch is set only for a protocol-12 command that was built, and it is set before the
    // command leaves.
    if (command.awaitReply && command.ok()) link.setAwaitingRadioData(true);
    link.addRawRow(QStringLiteral("Sending Read Command To Radio"));
    // With no protocol selected, nothing is reported; the empty bytes only clear the receive
    // buffers.
    if (!command.ok() && command.problem != radio::CommandProblem::NoProtocol)
        link.reportProblem(radio::commandProblemText(command.problem, protocol, radio::currentCiv(), 0));
    // Passing true flushes the read command to the radio at once.
    link.sendCommand(command.bytes, true);
}

void SetRadioFreq(Integer hz) {
    radio::RadioLink& link = radio::RadioLink::instance();
    if (!link.isOpen()) return;
    const Integer protocol = radio::currentProtocol();
    const radio::Command command = radio::setCommand(protocol, hz, radio::currentCiv());
    if (command.awaitReply && command.ok()) link.setAwaitingRadioData(true);
    link.addRawRow(QStringLiteral("Sending Write Command To Radio"));
    // A set command that fails is both reported and shown to the operator in a message box.
    if (!command.ok() && command.problem != radio::CommandProblem::NoProtocol) {
        const QString text = radio::commandProblemText(command.problem, protocol, radio::currentCiv(), hz);
        link.reportProblem(text);
        platform::message(text, platform::Icon::Caution);
    }
    // Passing false leaves the set command to be written by the event loop.
    link.sendCommand(command.bytes, false);
}

}  // namespace Globals
