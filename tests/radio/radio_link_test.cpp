// The serial link end to end: the program's port on one side of a
// pseudo-terminal, a simulated transceiver on the other.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <cerrno>
#include <ctime>

#include "radio/protocols.h"
#include "radio/radio_link.h"
#include "radio/radio_models.h"
#include "support/radio_simulator.h"
#include "support/test_env.h"

namespace {

using testenv::RadioSimulator;
using testenv::waitUntil;
using Fault = RadioSimulator::Fault;

using Change = radio::RadioLink::PortChange;

// What the link announced, gathered through real connections that end with
// the recorder.
struct LinkRecorder {
    // Every statusChanged text, in the order it was announced.
    QStringList status;
    // The text forms from each frequencyChanged. The hertz argument is not kept.
    QStringList freq, band;
    // Every rawDataReceived row, including the link's own "Sending ..." rows.
    QStringList rows;
    // Each portChanged value, so a test can tell Opened, Closed, OpenFailed and Lost apart.
    QList<Change> changes;
    // This is the receiver of all four connections. It is declared last and so destroyed first,
    // which disconnects the lambdas before the lists they append to go away.
    QObject context;

    // The connections are made on the link singleton, so the recorder hears whatever any test in
    // this file makes it announce.
    LinkRecorder() {
        radio::RadioLink* link = &radio::RadioLink::instance();
        QObject::connect(link, &radio::RadioLink::statusChanged, &context, [this](const QString& t) { status << t; });
        QObject::connect(link, &radio::RadioLink::portChanged, &context, [this](Change c) { changes << c; });
        QObject::connect(link, &radio::RadioLink::rawDataReceived, &context, [this](const QString& r) { rows << r; });
        QObject::connect(link, &radio::RadioLink::frequencyChanged, &context,
                         [this](qint64, const QString& f, const QString& b) { freq << f; band << b; });
    }
};

// One configuration, current, with the model table built.
class LinkTest : public ::testing::Test {
protected:
    // Each test starts from a single empty configuration and a reset link, so no port, buffer or
    // latch is left over from the test before.
    void SetUp() override {
        testenv::useOneEmptyRadioConfig();
        radio::RadioLink::instance().resetForTests();
    }
    // The global open flag is cleared as well, so a later test never starts out believing a port
    // is open.
    void TearDown() override {
        radio::RadioLink::instance().resetForTests();
        Globals::G_Radio_PortOpen = false;
    }
    // This opens at 9600 baud, no parity and one stop bit with all five line flags off. The CI-V
    // address defaults to "N/A" for the protocols that have none.
    bool open(const RadioSimulator& sim, const QString& model, const QString& civ = "N/A") {
        return Globals::OpenRadioPort(model, sim.portPath(), "9600", "None", "1.0", civ, false, false, false, false,
                                      false);
    }
    // This returns an empty string when the settings file cannot be opened, which makes the
    // contains checks fail instead of throwing.
    QString iniText() const {
        QFile f(folder.file(Globals::G_Ini_File_Name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // This holds the settings file that iniText reads.
    testenv::TempDataFolder folder;
    // This captures the messages the program would show the user instead of showing them.
    testenv::ScriptedPrompts prompts;
    LinkRecorder heard;
};

// A model name from the model table together with the CI-V address it needs, or "N/A". The test
// checks that the name maps to this protocol.
struct ProtocolModel {
    int protocol;
    const char* model;
    const char* civ;
};

// One model for each protocol from 1 to 16. Only protocols 2 and 13 carry a real address, and the
// two addresses differ.
const ProtocolModel kModels[] = {
    {1, "Kenwood TS-590S", "N/A"}, {2, "Icom IC-7300", "94"},      {3, "Yaesu FT-950", "N/A"},
    {4, "Yaesu FT-817ND", "N/A"},  {5, "Yaesu FT-1000MP", "N/A"},  {6, "Ten-Tec Orion", "N/A"},
    {7, "Yaesu FT-840", "N/A"},    {8, "Yaesu FT-990", "N/A"},     {9, "Ten-Tec Omni VII", "N/A"},
    {10, "Yaesu FT-920", "N/A"},   {11, "Ten-Tec Eagle", "N/A"},   {12, "Yaesu FT-1000", "N/A"},
    {13, "Icom IC-735", "04"},     {14, "Yaesu FT-747GX", "N/A"},  {15, "Yaesu FT-757GXII", "N/A"},
    {16, "Yaesu FT-991", "N/A"},
};

class EveryProtocol : public LinkTest, public ::testing::WithParamInterface<ProtocolModel> {
protected:
    // Sends one read and waits for the frequency to be announced.
    bool readDelivers(const QString& expected, int timeoutMs = 2000) {
        // The lists are cleared first so that a frequency from an earlier read cannot satisfy the
        // wait.
        heard.freq.clear();
        heard.band.clear();
        Globals::GetRadioFreq();
        return waitUntil([&] { return heard.freq.contains(expected); }, timeoutMs);
    }
    // Sends one read and gives the radio time to answer; true when nothing was delivered.
    bool readDeliversNothing(RadioSimulator& sim) {
        heard.freq.clear();
        // The read count is taken before sending so the wait can see this read arrive.
        const int before = sim.readCommandsSeen();
        Globals::GetRadioFreq();
        // This waits up to one second for the simulator to see the read.
        waitUntil([&] { return sim.readCommandsSeen() > before; }, 1000);
        // The predicate never holds, so this always waits the full 80 ms, giving any reply time to
        // arrive and be decoded before the list is checked.
        waitUntil([] { return false; }, 80);
        return heard.freq.isEmpty();
    }
};

// The steps depend on order: the simulator's VFO is put back to 14,070,000 after the tune so later
// reads expect that value, and the faults are applied in turn. Fault None comes last to show that
// a clean read still decodes after all the damage.
TEST_P(EveryProtocol, ReadsSetsAndSurvivesALineThatMisbehaves) {
    const ProtocolModel pm = GetParam();
    const bool civ = pm.protocol == 2 || pm.protocol == 13;
    // Status blocks of protocols 8 and 12 have no fixed length, so bytes in front of
    // a reply or noise of 16 bytes and more cannot be told from a reply.
    const bool unframed = pm.protocol == 8 || pm.protocol == 12;
    // For CI-V the model's address text is read as hex, so "04" gives 4. The other protocols get
    // 0x94.
    RadioSimulator sim(pm.protocol, 14'070'000, civ ? char(QString(pm.civ).toInt(nullptr, 16)) : char(0x94));
    ASSERT_TRUE(sim.isValid());
    ASSERT_TRUE(open(sim, pm.model, pm.civ)) << radio::RadioLink::instance().lastError().toStdString();
    // Slot 1 holds the single configuration set up before the test.
    EXPECT_EQ(Globals::G_Radio_Protocol[1], pm.protocol);
    EXPECT_EQ(heard.status.last(), QStringLiteral("Radio %1 Connected").arg(pm.model));

    // A clean read: the frequency and its band are announced.
    ASSERT_TRUE(readDelivers("14.070000"));
    EXPECT_EQ(heard.band.last(), "20M");
    // Exactly one read has been seen, so opening the port sends no read of its own.
    EXPECT_EQ(sim.readCommandsSeen(), 1);

    // Tune, then read the new frequency back.
    sim.clearReceived();
    Globals::SetRadioFreq(7'030'000);
    ASSERT_TRUE(waitUntil([&] { return sim.vfoHz() == 7'030'000; }));
    EXPECT_EQ(sim.received(), radio::setCommand(pm.protocol, 7'030'000, pm.civ).bytes);
    ASSERT_TRUE(readDelivers("7.030000"));
    EXPECT_EQ(heard.band.last(), "40M");
    sim.setVfoHz(14'070'000);

    // Replies split into chunks or single bytes reach the link over many reads, so these reads get
    // a longer wait.
    for (Fault fault : {Fault::Chunked, Fault::ByteByByte}) {
        sim.setFault(fault);
        EXPECT_TRUE(readDelivers("14.070000", 6000)) << int(fault);
    }
    sim.setFault(Fault::EchoCommand);
    if (civ) {
        // The echo frame is removed as a frame of its own, and the reply after it still decodes.
        EXPECT_TRUE(readDelivers("14.070000")) << "the CI-V echo is dropped frame by frame";
    } else if (!unframed) {
        // On framed protocols the echoed command sits in front of the reply, so the buffer no
        // longer decodes.
        EXPECT_TRUE(readDeliversNothing(sim)) << "echo";
    }
    // Skipped for protocols 8 and 12, where the comment above explains that a leading byte cannot
    // be told apart from a reply.
    if (!unframed) {
        sim.setFault(Fault::StrayByteFirst);
        EXPECT_TRUE(readDeliversNothing(sim)) << "stray byte";
    }
    for (Fault fault : {Fault::Garbage, Fault::OverlongBurst, Fault::Silence}) {
        // On protocols 8 and 12 an overlong burst can itself look like a status block, so the
        // check would not hold.
        if (fault == Fault::OverlongBurst && unframed) continue;
        sim.setFault(fault);
        EXPECT_TRUE(readDeliversNothing(sim)) << int(fault);
    }
    // The radio answers again: the next read is decoded.
    sim.setFault(Fault::None);
    EXPECT_TRUE(readDelivers("14.070000"));
}

INSTANTIATE_TEST_SUITE_P(Radio, EveryProtocol, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<ProtocolModel>& info) {
                             // The test name carries the protocol number, so a failure names the
                             // protocol.
                             return "Protocol" + std::to_string(info.param.protocol);
                         });

TEST_F(LinkTest, OpenRecordsTheConfigurationAndCloseMarksItNotConnected) {
    RadioSimulator sim(2);
    // Lower-case model text still resolves to model 18 and protocol 2, while the name is stored
    // exactly as it was typed.
    ASSERT_TRUE(Globals::OpenRadioPort("icom ic-7300", sim.portPath(), "19200", "Even", "2.0", "94", false, false,
                                       true, true, true));
    using namespace Globals;
    EXPECT_TRUE(G_Radio_PortOpen);
    EXPECT_EQ(G_Radio_Connected[1], "YES");
    EXPECT_EQ(G_Radio_Model_Name[1], "icom ic-7300");
    EXPECT_EQ(G_Radio_Model_Number[1], 18);
    EXPECT_EQ(G_Radio_Protocol[1], 2);
    EXPECT_EQ(G_Radio_CommPort[1], sim.portPath());
    EXPECT_EQ(G_Radio_BaudRate[1], "19200");
    EXPECT_EQ(G_Radio_Parity[1], "Even");
    EXPECT_EQ(G_Radio_Stop_Bits[1], "2.0");
    EXPECT_EQ(G_Radio_CIVPort[1], "94");
    // The flags given as true land on XonXoff, DTR on and RTS on, and the other two stay false.
    EXPECT_TRUE(G_Radio_XonXoff[1] && G_Radio_DTR_On[1] && G_Radio_RTS_On[1]);
    EXPECT_FALSE(G_Radio_CTS_FC[1] || G_Radio_DTR_FC[1]);
    EXPECT_EQ(G_Radio_Config_Name[1], "Shack");
    QSerialPort& port = radio::RadioLink::instance().port();
    // The settings reach the port itself: "Even" becomes EvenParity, "2.0" becomes TwoStop, and
    // XonXoff becomes SoftwareControl.
    EXPECT_EQ(port.baudRate(), 19200);
    EXPECT_EQ(port.parity(), QSerialPort::EvenParity);
    EXPECT_EQ(port.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(port.flowControl(), QSerialPort::SoftwareControl);
    EXPECT_EQ(heard.status, QStringList{"Radio icom ic-7300 Connected"});
    EXPECT_EQ(heard.changes, QList<Change>{Change::Opened});
    // The connected state is also written to the settings file, not only kept in memory.
    EXPECT_TRUE(iniText().contains("Radio Connected: YES"));

    Globals::CloseRadioPort();
    EXPECT_FALSE(G_Radio_PortOpen);
    EXPECT_FALSE(radio::RadioLink::instance().isOpen());
    EXPECT_EQ(G_Radio_Connected[1], "NO");
    EXPECT_EQ(heard.status.last(), "No Radio Connected");
    // A deliberate close reports Closed. Lost is kept for a line that fails on its own.
    EXPECT_EQ(heard.changes, (QList<Change>{Change::Opened, Change::Closed})) << "closed, not lost";
    EXPECT_TRUE(iniText().contains("Radio Connected: NO"));
}

TEST_F(LinkTest, FailedOpenKeepsTheEarlierSettingsAndSaysNoRadio) {
    RadioSimulator sim(1);
    ASSERT_TRUE(open(sim, "Kenwood TS-480"));
    Globals::CloseRadioPort();
    // The earlier open and close are cleared so only the failed open is counted.
    heard.changes.clear();
    EXPECT_FALSE(Globals::OpenRadioPort("Icom IC-7300", "ttyNOSUCHPORT", "600", "E", "1.0", "94", false, false, false,
                                        false, false));
    using namespace Globals;
    EXPECT_FALSE(G_Radio_PortOpen);
    EXPECT_EQ(G_Radio_Connected[1], "NO");
    // A failed open leaves the configuration slot with the values of the last open that succeeded.
    EXPECT_EQ(G_Radio_Model_Name[1], "Kenwood TS-480");
    EXPECT_EQ(G_Radio_CommPort[1], sim.portPath());
    EXPECT_EQ(G_Radio_Protocol[1], 1);
    EXPECT_EQ(heard.status.last(), "No Radio Connected");
    EXPECT_EQ(heard.changes, QList<Change>{Change::OpenFailed});
    EXPECT_FALSE(radio::RadioLink::instance().lastError().isEmpty());
    // Baud "600" and parity "E" are not in the mapping: the earlier values stay.
    EXPECT_EQ(radio::RadioLink::instance().port().baudRate(), 9600);
    EXPECT_EQ(radio::RadioLink::instance().port().parity(), QSerialPort::NoParity);
    // Nothing goes out while the port is closed, not even a raw row saying so.
    radio::RadioLink::instance().setRawRowsWanted(true);
    Globals::GetRadioFreq();
    Globals::SetRadioFreq(14'025'000);
    EXPECT_TRUE(heard.rows.isEmpty());
}

TEST_F(LinkTest, UnknownModelKeepsStoredNumberAndLineSettingsTheSystemLacksAreReported) {
    // The number is set to 0 beforehand so the test can show that an unknown model does not
    // overwrite it.
    Globals::G_Radio_Model_Number[1] = 0;
    RadioSimulator sim(1);
    // The spy is created before the open so that warnings raised during the open are caught.
    QSignalSpy problems(&radio::RadioLink::instance(), &radio::RadioLink::errorOccurred);
    ASSERT_TRUE(Globals::OpenRadioPort("Nonesuch 1000", sim.portPath(), "4800", "odd", "1.5", "N/A", false, true,
                                       false, false, false));
    EXPECT_EQ(Globals::G_Radio_Model_Number[1], 0);
    EXPECT_EQ(Globals::G_Radio_Protocol[1], 0) << "the header row has no protocol";
    // Lower-case "odd" still maps to OddParity.
    EXPECT_EQ(radio::RadioLink::instance().port().parity(), QSerialPort::OddParity);
    QStringList texts;
    for (const auto& args : problems) texts << args.at(0).toString();
    // Each line setting the system lacks gets its own message. lastError holds all of them joined
    // with newlines.
    EXPECT_TRUE(texts.join('\n').contains("1.5 stop bits")) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.join('\n').contains("DTR flow control")) << texts.join('\n').toStdString();
    EXPECT_EQ(radio::RadioLink::instance().lastError(), texts.join('\n'));
    // Protocol 0 sends nothing at all.
    Globals::GetRadioFreq();
    // This gives any stray bytes 50 ms to reach the simulator.
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(sim.received(), QByteArray());
}

// The simulator runs protocol 4. The model name is matched regardless of case, and the FT-847
// alone gets extra bytes at open, at close and at shutdown.
TEST_F(LinkTest, Ft847GetsCatOnAtOpenAndCatOffAtCloseAndExit) {
    RadioSimulator sim(4);
    ASSERT_TRUE(open(sim, "YAESU ft-847"));
    ASSERT_TRUE(waitUntil([&] { return sim.received().size() >= 5; }));
    EXPECT_EQ(sim.received(), QByteArray(5, '\0'));
    sim.clearReceived();
    Globals::CloseRadioPort();
    ASSERT_TRUE(waitUntil([&] { return sim.received().size() >= 5; }));
    EXPECT_EQ(sim.received(), QByteArray::fromHex("0000000080"));

    // Program exit: CAT off and closed, but still marked connected for the next start.
    sim.clearReceived();
    ASSERT_TRUE(open(sim, "Yaesu FT-847"));
    // The bytes sent at open are waited for without checking them, then discarded so they cannot
    // mix with the shutdown bytes.
    waitUntil([&] { return sim.received().size() >= 5; });
    sim.clearReceived();
    // Shutdown sends the same off bytes as a close but leaves the configuration marked connected.
    radio::shutdownRadioPort();
    ASSERT_TRUE(waitUntil([&] { return sim.received().size() >= 5; }));
    EXPECT_EQ(sim.received(), QByteArray::fromHex("0000000080"));
    EXPECT_FALSE(radio::RadioLink::instance().isOpen());
    EXPECT_EQ(Globals::G_Radio_Connected[1], "YES");
}

TEST_F(LinkTest, StartUpReopensTheFirstConnectedConfiguration) {
    RadioSimulator sim(1);
    using namespace Globals;
    // The second configuration is the only one marked YES, so reopening must pick it and make it
    // current.
    G_Radio_Setups_Count = 2;
    G_Radio_Current_Config_Nr = 0;
    G_Radio_Config_Name << "Portable";
    G_Radio_Connected[1] = "NO";
    G_Radio_Connected << "YES";
    G_Radio_Model_Name << "Elecraft KX3";
    G_Radio_Model_Number << 4;
    G_Radio_Protocol << 1;
    G_Radio_CommPort << sim.portPath();
    G_Radio_BaudRate << "38400";
    G_Radio_CIVPort << "N/A";
    G_Radio_Parity << "None";
    G_Radio_Stop_Bits << "1.0";
    for (auto* a : {&G_Radio_CTS_FC, &G_Radio_DTR_FC, &G_Radio_XonXoff, &G_Radio_DTR_On, &G_Radio_RTS_On}) *a << false;
    EXPECT_TRUE(radio::reopenConnectedRadio());
    EXPECT_EQ(G_Radio_Current_Config_Nr, 2);
    EXPECT_TRUE(G_Radio_PortOpen);
    EXPECT_EQ(heard.status.last(), "Radio Elecraft KX3 Connected");

    // The link is reset and the path pointed at a port that does not exist, so the same reopen now
    // fails and reports no radio.
    radio::RadioLink::instance().resetForTests();
    G_Radio_PortOpen = false;
    G_Radio_CommPort[2] = "ttyGONE";
    EXPECT_FALSE(radio::reopenConnectedRadio());
    EXPECT_EQ(heard.status.last(), "No Radio Connected");
}

TEST_F(LinkTest, RawRowsAreMadeOnlyWhileWanted) {
    RadioSimulator sim(2, 14'070'000, char(0x94));
    ASSERT_TRUE(open(sim, "Icom IC-7300", "94"));
    radio::RadioLink::instance().setRawRowsWanted(true);
    // The echo fault makes the simulator send the read command back first, so two CI-V frames
    // arrive and each gives a row after the link's own "Sending" row.
    sim.setFault(Fault::EchoCommand);
    Globals::GetRadioFreq();
    ASSERT_TRUE(waitUntil([&] { return !heard.freq.isEmpty(); }));
    EXPECT_EQ(heard.freq, QStringList{"14.070000"});
    EXPECT_EQ(heard.rows, (QStringList{"Sending Read Command To Radio", "FEFE94E003FD", "FEFEE094030000071400FD"}));

    heard.rows.clear();
    Globals::SetRadioFreq(14'025'000);
    // The write row comes first, before any reply, because a set command is not answered with a
    // frequency.
    EXPECT_EQ(heard.rows.value(0), "Sending Write Command To Radio");
    ASSERT_TRUE(waitUntil([&] { return sim.vfoHz() == 14'025'000; }));

    // Nobody shows the raw traffic: no rows, the reading is announced all the same.
    radio::RadioLink::instance().setRawRowsWanted(false);
    heard.rows.clear();
    heard.freq.clear();
    heard.band.clear();
    Globals::GetRadioFreq();
    ASSERT_TRUE(waitUntil([&] { return !heard.freq.isEmpty(); }));
    EXPECT_EQ(heard.freq, QStringList{"14.025000"});
    EXPECT_EQ(heard.band, QStringList{"20M"});
    EXPECT_TRUE(heard.rows.isEmpty());
}

TEST_F(LinkTest, ATuneTheCommandCannotCarryIsRefusedWithAMessage) {
    RadioSimulator sim(3);
    ASSERT_TRUE(open(sim, "Yaesu FT-450"));
    // 144.2 MHz does not fit protocol 3's eight digits, so nothing is sent. One prompt tells the
    // user, showing the frequency in six-decimal MHz.
    Globals::SetRadioFreq(144'200'000);
    waitUntil([] { return false; }, 50);
    EXPECT_TRUE(sim.received().isEmpty());
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].contains("144.200000")) << prompts.texts()[0].toStdString();
}

// If the waiting "FA000" were kept, the buffer would start with it, and protocol 1 rejects
// anything in front of FA. The reply decodes only if the read first empties what is waiting.
TEST_F(LinkTest, BytesWaitingBeforeACommandAreNotGluedToItsReply) {
    RadioSimulator sim(1);
    ASSERT_TRUE(open(sim, "Kenwood TS-2000"));
    // A late, broken reply is still waiting in the line, not yet read, when
    // the next command goes out.
    sim.sendUnsolicited("FA000");
    Globals::GetRadioFreq();
    EXPECT_TRUE(waitUntil([&] { return heard.freq == QStringList{"14.070000"}; }));
}

TEST_F(LinkTest, ReopeningAnOpenPortClosesItFirst) {
    // The second simulator reports a different frequency, so the announced value shows which port
    // answered.
    RadioSimulator first(1), second(1, 7'030'000);
    ASSERT_TRUE(open(first, "Kenwood TS-480"));
    ASSERT_TRUE(open(second, "Kenwood TS-480"));
    Globals::GetRadioFreq();
    ASSERT_TRUE(waitUntil([&] { return !heard.freq.isEmpty(); }));
    EXPECT_EQ(heard.freq, QStringList{"7.030000"});
    // The first port saw no read, so it was closed before the second was opened.
    EXPECT_EQ(first.readCommandsSeen(), 0);
}

TEST_F(LinkTest, ALineThatHangsUpClosesThePort) {
    RadioSimulator sim(1);
    ASSERT_TRUE(open(sim, "Kenwood TS-480"));
    QSignalSpy problems(&radio::RadioLink::instance(), &radio::RadioLink::errorOccurred);
    // The far end hangs up before the read, so the failure shows up while reading or writing.
    sim.hangUp();
    Globals::GetRadioFreq();
    ASSERT_TRUE(waitUntil([] { return !radio::RadioLink::instance().isOpen(); }, 3000));
    EXPECT_FALSE(Globals::G_Radio_PortOpen);
    EXPECT_EQ(heard.status.last(), "No Radio Connected");
    // A line that fails by itself reports Lost, not Closed.
    EXPECT_EQ(heard.changes.last(), Change::Lost);
    EXPECT_GE(problems.count(), 1);
}

// Seconds of CPU time the whole process has used.
double processCpuSeconds() {
    // CLOCK_PROCESS_CPUTIME_ID counts CPU time across all threads of the process, so a busy loop
    // inside the event loop shows up even though the wall-clock wait is fixed.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The far end goes away (an adapter pulled) at different moments of the
// conversation. The serial layer reports the read of nothing that a hung-up
// line gives with whatever error number the thread's last failed call left
// behind, so each moment is tried with several of them: whatever it says, the
// link closes once, says so, and afterwards the event loop sleeps.
TEST_F(LinkTest, ALineThatGoesAwayIsClosedOnceAndNothingKeepsFiring) {
    enum class Moment { Idle, AfterAReply, InTheMiddleOfAReply, ThenARead };
    struct Left { int error; const char* name; };
    // -1 leaves errno untouched. The other two values are written into errno just before the loop
    // runs.
    const Left lefts[] = {{-1, "as the program left it"},
                          {ENOTTY, "a modem-line call a pseudo-terminal lacks"},
                          {EAGAIN, "a read that found nothing"}};
    radio::RadioLink& link = radio::RadioLink::instance();
    struct When { Moment moment; const char* name; };
    const When whens[] = {{Moment::Idle, "idle"},
                          {Moment::AfterAReply, "after a reply"},
                          {Moment::InTheMiddleOfAReply, "in the middle of a reply"},
                          {Moment::ThenARead, "then a read is sent"}};
    for (const When& when : whens) {
        for (const Left& left : lefts) {
            const Moment moment = when.moment;
            // The trial label combines both choices, so a failure names the exact combination.
            const std::string trial = std::string(when.name) + ", errno " + left.name;
            RadioSimulator sim(1);
            ASSERT_TRUE(open(sim, "Kenwood TS-480")) << trial;
            if (moment == Moment::AfterAReply) {
                Globals::GetRadioFreq();
                ASSERT_TRUE(waitUntil([&] { return !heard.freq.isEmpty(); })) << trial;
            } else if (moment == Moment::InTheMiddleOfAReply) {
                sim.setFault(Fault::Chunked);
                Globals::GetRadioFreq();
                // Chunked replies arrive over several reads, so waiting for a non-empty receive
                // buffer puts the hang-up in the middle of a reply.
                ASSERT_TRUE(waitUntil([&] { return !link.receiveBuffer().isEmpty(); })) << trial;
            }
            // Everything gathered while setting up is cleared, and the spy starts only now, so the
            // checks count just what the hang-up causes.
            heard.changes.clear();
            heard.status.clear();
            QSignalSpy problems(&link, &radio::RadioLink::errorOccurred);

            sim.hangUp();
            if (moment == Moment::ThenARead) Globals::GetRadioFreq();  // the entry form's poll goes on
            // This is set after the hang-up and the read, so it is the value present when the
            // event loop next runs.
            if (left.error >= 0) errno = left.error;
            const double before = processCpuSeconds();
            QEventLoop loop;
            // The local loop runs for exactly half a second whatever happens, so the CPU measured
            // covers a fixed idle span.
            QTimer::singleShot(500, &loop, &QEventLoop::quit);
            loop.exec();
            const double used = processCpuSeconds() - before;

            // Less than 0.1 s of CPU in 0.5 s shows that nothing keeps firing once the link has
            // closed.
            EXPECT_LT(used, 0.1) << trial << ": " << used << " s of CPU in 0.5 s of waiting";
            EXPECT_FALSE(link.isOpen()) << trial;
            EXPECT_FALSE(Globals::G_Radio_PortOpen) << trial;
            EXPECT_EQ(heard.changes, QList<Change>{Change::Lost}) << trial;
            EXPECT_EQ(heard.status, QStringList{"No Radio Connected"}) << trial;
            // ASSERT ends the trial before problems[0] is read if no error arrived.
            ASSERT_EQ(problems.count(), 1) << trial;
            EXPECT_TRUE(problems[0][0].toString().startsWith("The radio's serial port was lost: ")) << trial;
            // A lost line keeps the configuration marked connected, unlike an explicit close.
            EXPECT_EQ(Globals::G_Radio_Connected[1], "YES") << trial << ": the next start tries the radio again";
            // These lists are not checked, but they are cleared so the next trial's wait for a
            // reply starts empty.
            heard.freq.clear();
            heard.band.clear();
        }
    }
}

}  // namespace
