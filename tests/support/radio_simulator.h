// A transceiver on the far side of a pseudo-terminal: the program opens the
// slave end as its serial port; this object answers on the master end in any
// of the sixteen protocols, keeps a VFO, and can misbehave on demand.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QSocketNotifier;

namespace testenv {

class RadioSimulator : public QObject {
    Q_OBJECT

public:
    enum class Fault {
        None,
        Chunked,         // reply in two pieces, a few milliseconds apart
        ByteByByte,      // reply one byte at a time
        StrayByteFirst,  // one unexpected byte before the reply
        EchoCommand,     // the command comes back before the reply
        Silence,         // no reply at all (radio switched off)
        Garbage,         // bytes of the reply's length that decode to nothing
        OverlongBurst,   // more than 500 bytes of noise instead of a reply
    };

    explicit RadioSimulator(std::int64_t protocol, std::int64_t vfoHz = 14'070'000, char civAddress = char(0x94));
    ~RadioSimulator() override;

    bool isValid() const { return master_ >= 0; }
    // Device path of the slave end, to be given to the program as its port name.
    QString portPath() const { return slavePath_; }

    void setProtocol(std::int64_t protocol) { protocol_ = protocol; }
    void setFault(Fault fault) { fault_ = fault; }
    std::int64_t vfoHz() const { return vfoHz_; }
    void setVfoHz(std::int64_t hz) { vfoHz_ = hz; }

    // Every byte the program sent, in order, and the commands understood.
    QByteArray received() const { return received_; }
    void clearReceived() { received_.clear(); }
    int readCommandsSeen() const { return reads_; }
    int setCommandsSeen() const { return sets_; }

    // The reply the radio gives to a read at `hz` in the current protocol.
    QByteArray replyFor(std::int64_t hz) const;
    // Sends bytes unasked (an unsolicited frame, a broadcast, noise).
    void sendUnsolicited(const QByteArray& bytes) { writeOut(bytes); }
    // Closes the master end: the line is gone.
    void hangUp();

private:
    void readMaster();
    void parseCommands();
    void answerRead(const QByteArray& command);
    void deliver(const QByteArray& reply, const QByteArray& command);
    void writeOut(const QByteArray& bytes);
    void writeLater(const QByteArray& bytes, int delayMs);

    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QSocketNotifier* notifier_ = nullptr;
    std::int64_t protocol_;
    std::int64_t vfoHz_;
    char civ_;
    Fault fault_ = Fault::None;
    QByteArray received_;
    QByteArray pending_;  // bytes not yet parsed into a whole command
    int reads_ = 0;
    int sets_ = 0;
};

// The model table built and the radio settings of one configuration, "Shack",
// current and not yet given a model or port: where a test opens its radio.
void useOneEmptyRadioConfig();

// While it lives, the test may open the radio link; at its end the link is closed
// and back to a fresh run's state, whatever the test did.
struct RadioLinkGuard {
    RadioLinkGuard() = default;
    RadioLinkGuard(const RadioLinkGuard&) = delete;
    RadioLinkGuard& operator=(const RadioLinkGuard&) = delete;
    ~RadioLinkGuard();
};

// Runs the event loop until `done()` holds or `timeoutMs` passes; returns done().
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 2000);

}  // namespace testenv
