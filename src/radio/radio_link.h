// The serial link to the transceiver: one QSerialPort for the whole run, the
// open and close of the current radio configuration, the read and set
// frequency commands, and the reception and decoding of the radio's replies.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include "app/globals.h"

namespace Globals {

// Opens the serial port with a radio configuration's settings, records the
// outcome in the current configuration (G_Radio_Current_Config_Nr) and the
// settings file, and announces the status text and Opened or OpenFailed. Shows
// no message; returns G_Radio_PortOpen. An already open port is closed first.
bool OpenRadioPort(const QString& model, const QString& port, const QString& baud, const QString& parity,
                   const QString& stopBits, const QString& civ, bool ctsFlow, bool dtrFlow, bool xonXoff,
                   bool dtrOn, bool rtsOn);

// Closes the port (an FT-847 first gets its CAT-off command), marks the current
// configuration not connected, saves the settings and announces the status
// text and Closed.
void CloseRadioPort();

// Sends the current protocol's read-frequency command; the reply arrives later.
void GetRadioFreq();

// Sends the current protocol's set-frequency command for `hz` hertz.
void SetRadioFreq(Integer hz);

}  // namespace Globals

namespace radio {

using Globals::Integer;

// Program exit: an FT-847 gets its CAT-off command, then the port is closed
// without touching the configuration's Connected marker, so the next start
// opens the same radio again.
void shutdownRadioPort();

// Start-up: makes the first configuration marked connected current and, when
// its model, port and baud are set and the model table is built, opens it.
// Returns false when such an open failed (the caller reports it); true when it
// succeeded or nothing was to be opened. Sets "No Radio Connected" when no
// port is open afterwards.
bool reopenConnectedRadio();

// Typed frequency to whole hertz by the QSY rule: 0.5..500 is MHz, then
// 500..500,000 kHz, then 500,000..500,000,000 Hz (bounds inclusive, first rule
// wins), truncated toward zero. The decimal text is read exactly, so "1.001"
// is 1,001,000 Hz. Returns -1 for a text that is not a number or out of range.
Integer parseTypedFrequency(const QString& text);

// The one serial link of the program. It announces what happens to the port
// and what the radio says as signals; windows connect to them when they are
// built. It knows no window: what it needs from one is state set on it.
class RadioLink : public QObject {
    Q_OBJECT

public:
    // What happened to the port.
    enum class PortChange {
        Opened,      // OpenRadioPort opened it
        OpenFailed,  // OpenRadioPort could not open it
        Closed,      // CloseRadioPort closed it at the operator's request
        Lost,        // the line went away: device unplugged, hang-up, end of file, read error
    };
    Q_ENUM(PortChange)

    static RadioLink& instance();

    QSerialPort& port() { return port_; }
    bool isOpen() const { return port_.isOpen(); }
    // The last problem met (open failure, line setting the platform lacks,
    // command not sent, port lost); empty when none since the last open.
    QString lastError() const { return lastError_; }
    // Protocol 12: a reply is awaited.
    bool awaitingRadioData() const { return awaitingRadioData_; }
    const QByteArray& receiveBuffer() const { return buffer_; }

    // Whether the raw traffic is shown somewhere: only then are raw rows made
    // (what each receive event brought, each CI-V frame, each command sent).
    bool rawRowsWanted() const { return rawRowsWanted_; }
    void setRawRowsWanted(bool wanted) { rawRowsWanted_ = wanted; }

    // Applies the line settings (those the platform lacks are noted in
    // lastError()) and opens the port; an open port is closed first.
    bool openPort(const QString& portName, const QString& baud, const QString& parity, const QString& stopBits,
                  bool ctsFlow, bool dtrFlow, bool xonXoff, bool dtrOn, bool rtsOn);
    void closePort();
    // Empties the receive buffer and whatever is waiting in the port, then
    // writes `bytes` (nothing while the port is closed).
    void sendCommand(const QByteArray& bytes, bool pushNow);
    void setAwaitingRadioData(bool awaiting) { awaitingRadioData_ = awaiting; }
    // Records a problem and announces it.
    void reportProblem(const QString& message);
    // Announces a raw row while raw rows are wanted.
    void addRawRow(const QString& row);
    // Announces the status text and what happened to the port.
    void announceStatus(const QString& text) { Q_EMIT statusChanged(text); }
    void announcePort(PortChange change) { Q_EMIT portChanged(change); }

    // The port's data-available handler: collects, decodes and delivers.
    void RadioPort_DataAvailable();
    // Feeds bytes as if read from the port (used by the handler).
    void takeBytes(const QByteArray& bytes);

    // Back to the state of a fresh program run (port closed, buffer empty).
    void resetForTests();

Q_SIGNALS:
    void portChanged(radio::RadioLink::PortChange change);
    // The radio status line: "Radio <model> Connected" or "No Radio Connected".
    void statusChanged(const QString& text);
    // A frequency decoded from the radio: hertz, "##0.000000" MHz text, and
    // the band of that text (empty outside every band).
    void frequencyChanged(qint64 hz, const QString& mhzText, const QString& bandText);
    // One raw data row, made only while raw rows are wanted.
    void rawDataReceived(const QString& row);
    void errorOccurred(const QString& message);

private:
    RadioLink();
    void deliver(qint64 hz);
    void portFailed(QSerialPort::SerialPortError error);
    // Why the open line is gone (hung up, at its end, no longer a device), as
    // the line itself tells it after `error`; empty while it still works.
    QString whyLineGone(QSerialPort::SerialPortError error) const;
    void lose(const QString& why);

    QSerialPort port_;
    QByteArray buffer_;
    bool awaitingRadioData_ = false;
    bool rawRowsWanted_ = false;
    QString lastError_;
};

}  // namespace radio
