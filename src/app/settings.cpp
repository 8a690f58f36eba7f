// Settings file writer and reader. The writer emits every line in one fixed
// order; the reader matches each line by its key, letter case ignored.
#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <limits>

#include "app/recent_logs.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/save_file.h"

namespace app {

// Reads an optional sign, then ASCII digits, then an optional decimalPoint followed by digits, and
// ignores everything after that. The number is rebuilt with '.' and parsed in the C locale, so the
// current locale cannot change the result. Example: "-12,5h" with ',' gives "-12.5", which is
// -12.5. "5." gives 5, because a point with no digits after it is dropped.
double LeadingNumber(const QString& text, QChar decimalPoint) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    QString digits;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-')) digits += QLatin1Char('-');
        ++i;
    }
    bool any = false;
    // isDigit also accepts digits from other scripts, which the C-locale parse would reject, so
    // only code points below 128 are taken.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        digits += text[i++];
        any = true;
    }
    if (i < n && text[i] == decimalPoint) {
        ++i;
        QString fraction;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) fraction += text[i++];
        if (!fraction.isEmpty()) {
            digits += QLatin1Char('.') + fraction;
            any = true;
        }
    }
    // When no digit was read, as with "", "-" or "x", the result is 0.
    if (!any) return 0.0;
    return QLocale::c().toDouble(digits);
}

// Truncates toward zero, so "7.9" gives 7 and "-7.9" gives -7.
Globals::Integer LeadingInteger(const QString& text) {
    const double v = std::trunc(LeadingNumber(text));
    constexpr double lo = static_cast<double>(std::numeric_limits<Globals::Integer>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Globals::Integer>::max());
    // Converting a double outside Integer's range is undefined behaviour, so out-of-range values
    // are clamped instead. The largest Integer rounds up to 2^63 as a double, and the >= test
    // catches values at that bound.
    if (v <= lo) return std::numeric_limits<Globals::Integer>::min();
    if (v >= hi) return std::numeric_limits<Globals::Integer>::max();
    return static_cast<Globals::Integer>(v);
}

QString FormatGmtCorrection(double hours) {
    const double rounded = std::round(hours * 10.0) / 10.0;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString body = locale.toString(std::abs(rounded), 'f', 1);
    return (rounded < 0.0 ? QStringLiteral("-") : QStringLiteral("+")) + body;
}

}  // namespace app

namespace Globals {
namespace {

// %1 is filled with the settings file's name when loading starts.
const QString kIniLoadFailed = QStringLiteral("Globals.LoadIniFile: %1 file failed to load !!!");
const QString kIniSaveFailed = QStringLiteral("Globals.SaveIniFile - Failed to Save Initialization File");

// The reader accepts these words in any letter case through isYes and isOn.
QString yesNo(bool b) { return b ? QStringLiteral("YES") : QStringLiteral("NO"); }
QString onOff(bool b) { return b ? QStringLiteral("ON") : QStringLiteral("OFF"); }

// Joins the four values with ';', and a missing element counts as 0. Example: {10, 20, 300, 400}
// gives "10;20;300;400", which readBox splits back apart.
QString boxText(const TLHW& box) {
    QStringList parts;
    for (int i = 0; i < 4; ++i) parts << QString::number(box.value(i));
    return parts.join(QLatin1Char(';'));
}

// A value must stay on its own line whatever it holds.
QString oneLine(QString value) {
    // Without this, a value holding a line break would put text on its own line, and the reader
    // could take that text as another key.
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

// Uses the widths the log list has recorded, or the defaults when it has none. It always writes 21
// "Label:width" pairs joined by "; ", such as "DBKey:0; RowNr:50; …". A missing label gives empty
// text and a missing width gives 0.
QString columnWidthsText() {
    const QVector<Integer>& widths =
        app::LogListActualWidths.isEmpty() ? G_LogListColumnDefaultWidths : app::LogListActualWidths;
    QStringList pairs;
    for (int c = 0; c <= 20; ++c)
        pairs << G_LogListColumnLabels.value(c) + QLatin1Char(':') + QString::number(widths.value(c));
    return pairs.join(QStringLiteral("; "));
}

// The writer, the reader and lastLogInFile share this key, so a line written here is found again
// by both.
const QString kLastLogKey = QStringLiteral("Last Log: ");

// The value of a settings line: what follows its key's colon, trimmed.
QString lineValue(const QString& line) { return line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed(); }

// The "Last Log" the settings file in the data folder holds now, read as the
// reader reads it; empty when there is no file or no such line.
QString lastLogInFile() {
    // The data folder's emptiness is tested before open, and || stops before opening a path built
    // from an empty folder. Like the reader, each matching line overwrites value, so the last
    // "Last Log" line wins.
    QFile in(QDir(G_App_Parent).filePath(G_Ini_File_Name));
    if (G_App_Parent.isEmpty() || !in.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream stream(&in);
    stream.setEncoding(QStringConverter::Utf8);
    QString line, value;
    while (stream.readLineInto(&line))
        if (line.startsWith(kLastLogKey, Qt::CaseInsensitive))
            value = lineValue(line);
    return value;
}

// Writes one settings line per call: the key, then the value, then a newline. Text values pass
// through oneLine, and integers are written as decimal text.
class LineWriter {
public:
    explicit LineWriter(QTextStream& out) : out_(out) {}
    void fixed(const QString& text) { out_ << text << '\n'; }
    void blank() { out_ << '\n'; }
    void key(const char* key, const QString& value) { out_ << key << oneLine(value) << '\n'; }
    void key(const QString& key, const QString& value) { out_ << key << oneLine(value) << '\n'; }
    void key(const char* key, Integer value) { out_ << key << QString::number(value) << '\n'; }

private:
    QTextStream& out_;
};

// The reader ignores the order of most keys. Only the radio blocks, where each line appends to
// configuration k, and the recent logs, which are re-added one by one, depend on the order written
// here.
void writeAll(QTextStream& out) {
    LineWriter w(out);
    // The Written stamp is in UTC and carries a Z suffix. No key rule reads the header, Version,
    // Compiler, Build or Written lines back; they are only written for information.
    const QDateTime now = platform::utcNow();

    w.fixed(QStringLiteral("TRELK Brindlewatch Initialization File"));
    w.key("Version: ", G_Version);
    w.key("Compiler: ", G_Compiler_Version);
    w.key("Build: ", G_Build_Date);
    w.key("Written: ", now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('Z'));
    w.blank();
    w.key("RST RX: ", G_Default_RST_Rcvd);
    w.key("RST TX: ", G_Default_RST_Sent);
    w.key("TX Pwr: ", G_Default_TX_Pwr);
    w.key("Key Type: ", G_Key_Type);
    w.key("Contest ID: ", G_Contest_ID);
    w.blank();
    w.key("Callsign: ", G_My_Callsign);
    w.key("TRELK_Nr: ", G_My_TRELK_Nr);
    w.key("Op Callsign: ", G_Op_Callsign);
    w.key("Membership Age Reminder: ", G_Mbr_File_Reminder);
    w.key("Maximum Recent Log Count: ", G_Max_Recent_Logs);
    w.key("Radio Frequency Read Period: ", G_Read_Radio_Freq_Period);
    // Written with the current locale's decimal mark, which is the same mark the reader's GMT rule
    // parses with.
    w.key("GMT Correction: ", app::FormatGmtCorrection(G_GMT_Correction));
    w.key("Preferred Font: ", G_Font);
    w.blank();
    w.key("Copy TRELK to Comment: ", yesNo(G_CopyTRELKNrToComment));
    w.key("Refill Log ListBox After Resize: ", yesNo(G_RefillLogAfterWindowResize));
    w.key("Remember Window Positions: ", yesNo(G_RememberWindowPositions));
    w.key("Auto Log Option: ", yesNo(G_AutoLog_Option));
    w.key("QSY Field Auto-Clear: ", yesNo(G_QSY_Field_Auto_Clear));
    w.key("Callsign Partial Matches: ", yesNo(G_List_Partial_Call_Matches));
    w.key("Use PC Time: ", yesNo(G_Use_PC_Time));
    w.key("Time End When Logged: ", yesNo(G_TimeEndWhenLogged));
    w.blank();
    w.fixed(QStringLiteral("URLs Used By the Program:"));
    w.key("TRELK Emberpoint URL A: ", G_Emberpoint_URL);
    w.key(app::kLookupUrlKey, G_QRZ_DB_URL);
    w.key("TRELK Mbr Zip File URL A: ", G_TRELK_ZipFile_URL);
    w.blank();
    w.key("Main Window: ", boxText(G_Main_TLHW));
    w.key("LogEntry Window: ", boxText(G_LogEntry_TLHW));
    w.key("LogEdit Window: ", boxText(G_LogEdit_TLHW));
    w.key("QSONotes Window: ", boxText(G_NotesWindow_TLHW));
    w.key("ProgramOptions Window: ", boxText(G_ProgramOptions_TLHW));
    w.key("RadioSetup Window: ", boxText(G_RadioSetup_TLHW));
    w.key("SPCDetails Window: ", boxText(G_SPCDetails_TLHW));
    w.key("QSOTimer Window: ", boxText(G_QSOTimer_TLHW));
    w.key("Log List Column Widths: ", columnWidthsText());
    w.blank();

    // Arrays shorter than the count (never made by this writer) give empty values.
    for (Integer k = 1; k <= G_Radio_Setups_Count; ++k) {
        const auto i = static_cast<qsizetype>(k);
        w.key("Radio Configuration: ", G_Radio_Config_Name.value(i));
        w.key("Radio Connected: ", G_Radio_Connected.value(i));
        w.key("Radio Model Name: ", G_Radio_Model_Name.value(i));
        w.key("Radio Model Number: ", G_Radio_Model_Number.value(i));
        w.key("Radio Protocol: ", G_Radio_Protocol.value(i));
        w.key("Radio COM Port: ", G_Radio_CommPort.value(i));
        w.key("Radio Baud Rate: ", G_Radio_BaudRate.value(i));
        w.key("Radio CIVPort: ", G_Radio_CIVPort.value(i));
        w.key("Radio Parity: ", G_Radio_Parity.value(i));
        w.key("Radio Stop Bits: ", G_Radio_Stop_Bits.value(i));
        w.key("Radio CTS-FC: ", onOff(G_Radio_CTS_FC.value(i)));
        w.key("Radio DTR-FC: ", onOff(G_Radio_DTR_FC.value(i)));
        w.key("Radio Xon/Xoff: ", onOff(G_Radio_XonXoff.value(i)));
        w.key("Radio DTR: ", onOff(G_Radio_DTR_On.value(i)));
        w.key("Radio RTS: ", onOff(G_Radio_RTS_On.value(i)));
        w.blank();
    }

    // When another running copy holds the last log, the value already in the file is written back,
    // so this copy leaves it unchanged. Otherwise the name of this copy's open log is written.
    w.key(kLastLogKey, app::LastLogHeldByAnotherCopy ? lastLogInFile() : G_Log_File_Name);
    w.blank();
    const QStringList recent = app::RecentLogs();
    if (!recent.isEmpty()) {
        // Written oldest first, because the reader puts each entry at the top. Example: the list
        // [A, B, C] is written as C, B, A, and reading builds [C], then [B, C], then [A, B, C].
        for (auto i = recent.size() - 1; i >= 0; --i) w.key("Recent Log: ", recent.at(i));
        w.blank();
    }
}

}  // namespace

// The whole file is built in memory before anything is written. With no data folder known, only
// the failure message is shown and nothing is written.
void SaveIniFile() {
    if (G_App_Parent.isEmpty()) {
        platform::message(kIniSaveFailed);
        return;
    }
    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out.setEncoding(QStringConverter::Utf8);
    writeAll(out);
    out.flush();
    // Written beside the old file and renamed over it, so a failure part-way
    // leaves the previous settings file whole.
    QString error;
    // The failure message shows the write error's text after a blank line.
    if (platform::writeWholeFile(QDir(G_App_Parent).filePath(G_Ini_File_Name), bytes, &error) !=
        platform::WriteOutcome::Written)
        platform::message(kIniSaveFailed + QStringLiteral("\n\n") + error);
}

namespace {

// Only "YES" or "ON", in any letter case, count as true; any other value, including empty, is
// false.
bool isYes(const QString& v) { return v.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0; }
bool isOn(const QString& v) { return v.compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0; }

// A value that does not split into exactly four parts leaves the box as it was. Each part is read
// by LeadingInteger, so "12px" gives 12 and "x" gives 0.
void readBox(TLHW& box, const QString& value) {
    const QStringList parts = value.split(QLatin1Char(';'));
    if (parts.size() != 4) return;
    TLHW read(4);
    for (int i = 0; i < 4; ++i) read[i] = app::LeadingInteger(parts[i].trimmed());
    box = read;
}

// A "Radio Connected" line that comes before any "Radio Configuration" line creates configuration
// 1 named "My Radio Setup". The current configuration becomes the counted configuration whose
// Connected entry at index count is YES, so when several blocks say YES, the last one wins.
void radioConnected(const QString& value) {
    G_Radio_Connected.append(value);
    if (G_Radio_Setups_Count == 0) {
        G_Radio_Setups_Count = 1;
        G_Radio_Config_Name.append(QStringLiteral("My Radio Setup"));
    }
    // An entry missing for this count (blocks out of step) counts as not connected.
    if (isYes(G_Radio_Connected.value(static_cast<qsizetype>(G_Radio_Setups_Count))))
        G_Radio_Current_Config_Nr = G_Radio_Setups_Count;
}

// One reader rule: a line starting with key has its trimmed value passed to store.
struct KeyRule {
    QString key;
    std::function<void(const QString&)> store;
};

// Built on first use and kept for the run. A line goes to the first rule whose key starts it, so
// the order of rules matters. Keys without a trailing space, such as "RST RX:", also match a line
// that has no space after the colon.
const std::vector<KeyRule>& keyRules() {
    static const std::vector<KeyRule> rules = {
        {QStringLiteral("RST RX:"), [](const QString& v) { G_Default_RST_Rcvd = v; }},
        {QStringLiteral("RST TX:"), [](const QString& v) { G_Default_RST_Sent = v; }},
        {QStringLiteral("TX Pwr:"), [](const QString& v) { G_Default_TX_Pwr = v; }},
        {QStringLiteral("Key Type:"), [](const QString& v) { G_Key_Type = v; }},
        {QStringLiteral("Contest ID:"), [](const QString& v) { G_Contest_ID = v; }},
        {QStringLiteral("Callsign: "), [](const QString& v) { G_My_Callsign = v; }},
        {QStringLiteral("TRELK_Nr: "), [](const QString& v) { G_My_TRELK_Nr = v; }},
        {QStringLiteral("Op Callsign: "), [](const QString& v) { G_Op_Callsign = v; }},
        {QStringLiteral("Maximum Recent Log Count: "), [](const QString& v) { G_Max_Recent_Logs = app::LeadingInteger(v); }},
        {QStringLiteral("Membership Age Reminder: "), [](const QString& v) { G_Mbr_File_Reminder = app::LeadingInteger(v); }},
        {QStringLiteral("Radio Frequency Read Period: "), [](const QString& v) { G_Read_Radio_Freq_Period = app::LeadingInteger(v); }},
        {QStringLiteral("GMT Correction: "),
         [](const QString& v) {
             // Uses the current locale's decimal mark, the same one FormatGmtCorrection writes,
             // and falls back to '.' when the locale gives none.
             const QString mark = QLocale().decimalPoint();
             G_GMT_Correction = app::LeadingNumber(v, mark.isEmpty() ? QLatin1Char('.') : mark.at(0));
         }},
        {QStringLiteral("Preferred Font: "), [](const QString& v) { G_Font = v; }},
        {QStringLiteral("Copy TRELK to Comment: "), [](const QString& v) { G_CopyTRELKNrToComment = isYes(v); }},
        {QStringLiteral("Refill Log ListBox After Resize: "), [](const QString& v) { G_RefillLogAfterWindowResize = isYes(v); }},
        {QStringLiteral("Remember Window Positions: "), [](const QString& v) { G_RememberWindowPositions = isYes(v); }},
        {QStringLiteral("Auto Log Option: "), [](const QString& v) { G_AutoLog_Option = isYes(v); }},
        {QStringLiteral("QSY Field Auto-Clear: "), [](const QString& v) { G_QSY_Field_Auto_Clear = isYes(v); }},
        {QStringLiteral("Callsign Partial Matches: "), [](const QString& v) { G_List_Partial_Call_Matches = isYes(v); }},
        {QStringLiteral("Use PC Time: "), [](const QString& v) { G_Use_PC_Time = isYes(v); }},
        {QStringLiteral("Time End When Logged: "), [](const QString& v) { G_TimeEndWhenLogged = isYes(v); }},
        {QStringLiteral("TRELK Emberpoint URL A: "), [](const QString& v) { G_Emberpoint_URL = v; }},
        {app::kLookupUrlKey, [](const QString& v) { G_QRZ_DB_URL = v; }},
        {QStringLiteral("TRELK Mbr Zip File URL A: "), [](const QString& v) { G_TRELK_ZipFile_URL = v; }},
        {QStringLiteral("Main Window: "), [](const QString& v) { readBox(G_Main_TLHW, v); }},
        {QStringLiteral("LogEntry Window: "), [](const QString& v) { readBox(G_LogEntry_TLHW, v); }},
        {QStringLiteral("LogEdit Window: "), [](const QString& v) { readBox(G_LogEdit_TLHW, v); }},
        {QStringLiteral("QSONotes Window: "), [](const QString& v) { readBox(G_NotesWindow_TLHW, v); }},
        {QStringLiteral("ProgramOptions Window: "), [](const QString& v) { readBox(G_ProgramOptions_TLHW, v); }},
        {QStringLiteral("RadioSetup Window: "), [](const QString& v) { readBox(G_RadioSetup_TLHW, v); }},
        {QStringLiteral("SPCDetails Window: "), [](const QString& v) { readBox(G_SPCDetails_TLHW, v); }},
        {QStringLiteral("QSOTimer Window: "), [](const QString& v) { readBox(G_QSOTimer_TLHW, v); }},
        {QStringLiteral("Log List Column Widths: "), [](const QString& v) { G_LogListColumnWidths = v; }},
        {QStringLiteral("Radio Configuration:"),
         [](const QString& v) {
             // Each "Radio Configuration" line starts a new configuration: its name is appended
             // and the count grows. The block's later lines are expected to append at that same
             // index.
             G_Radio_Config_Name.append(v);
             ++G_Radio_Setups_Count;
         }},
        {QStringLiteral("Radio Connected:"), radioConnected},
        {QStringLiteral("Radio Model Name:"), [](const QString& v) { G_Radio_Model_Name.append(v); }},
        {QStringLiteral("Radio Model Number:"), [](const QString& v) { G_Radio_Model_Number.append(app::LeadingInteger(v)); }},
        {QStringLiteral("Radio Protocol:"), [](const QString& v) { G_Radio_Protocol.append(app::LeadingInteger(v)); }},
        {QStringLiteral("Radio COM Port:"), [](const QString& v) { G_Radio_CommPort.append(v); }},
        {QStringLiteral("Radio Baud Rate:"), [](const QString& v) { G_Radio_BaudRate.append(v); }},
        {QStringLiteral("Radio CIVPort:"), [](const QString& v) { G_Radio_CIVPort.append(v); }},
        {QStringLiteral("Radio Parity:"), [](const QString& v) { G_Radio_Parity.append(v); }},
        {QStringLiteral("Radio Stop Bits:"), [](const QString& v) { G_Radio_Stop_Bits.append(v); }},
        {QStringLiteral("Radio CTS-FC:"), [](const QString& v) { G_Radio_CTS_FC.append(isOn(v)); }},
        {QStringLiteral("Radio DTR-FC:"), [](const QString& v) { G_Radio_DTR_FC.append(isOn(v)); }},
        {QStringLiteral("Radio Xon/Xoff:"), [](const QString& v) { G_Radio_XonXoff.append(isOn(v)); }},
        {QStringLiteral("Radio DTR:"), [](const QString& v) { G_Radio_DTR_On.append(isOn(v)); }},
        {QStringLiteral("Radio RTS:"), [](const QString& v) { G_Radio_RTS_On.append(isOn(v)); }},
        {kLastLogKey, [](const QString& v) { G_Log_File_Name = v; }},
        {QStringLiteral("Recent Log:"), [](const QString& v) { AddToRecentLogList(v); }},
    };
    return rules;
}

// Every configuration counted gets an entry in each of the fifteen arrays, so no
// reader of configuration k can index past an array after a damaged file.
template <typename T>
void padTo(QVector<T>& array, qsizetype size, const T& filler) {
    while (array.size() < size) array.append(filler);
}

// Pads each of the fifteen arrays to count + 1 elements, with "NO" for Connected. Example: with a
// count of 2 and Parity holding ["", "N"], one "" is appended. Arrays that are already longer are
// left as they are.
void bringRadioArraysInStep() {
    const qsizetype size = static_cast<qsizetype>(G_Radio_Setups_Count) + 1;
    padTo(G_Radio_Config_Name, size, QString());
    padTo(G_Radio_Connected, size, QStringLiteral("NO"));
    padTo(G_Radio_Model_Name, size, QString());
    padTo(G_Radio_Model_Number, size, Integer{0});
    padTo(G_Radio_Protocol, size, Integer{0});
    padTo(G_Radio_CommPort, size, QString());
    padTo(G_Radio_BaudRate, size, QString());
    padTo(G_Radio_CIVPort, size, QString());
    padTo(G_Radio_Parity, size, QString());
    padTo(G_Radio_Stop_Bits, size, QString());
    padTo(G_Radio_CTS_FC, size, false);
    padTo(G_Radio_DTR_FC, size, false);
    padTo(G_Radio_XonXoff, size, false);
    padTo(G_Radio_DTR_On, size, false);
    padTo(G_Radio_RTS_On, size, false);
}

}  // namespace

// Lines that match no rule, such as the header, blank lines and Version, are skipped. The radio
// arrays and the recent-logs list are appended to, so the reader expects the initial state those
// start from. Any value read before a failure stays stored.
void LoadIniFile(const QString& file) {
    const QString failed = kIniLoadFailed.arg(G_Ini_File_Name);
    QFile in(file);
    // A file that exists but cannot be opened is treated like a missing one.
    if (file.isEmpty() || !in.exists() || !in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        platform::message(failed);
        return;
    }
    QTextStream stream(&in);
    stream.setEncoding(QStringConverter::Utf8);
    QString line;
    while (stream.readLineInto(&line)) {
        for (const KeyRule& rule : keyRules()) {
            if (!line.startsWith(rule.key, Qt::CaseInsensitive)) continue;
            rule.store(lineValue(line));
            break;
        }
    }
    // The read error is checked once, after the loop. Whatever lines came before the error have
    // already been stored.
    const bool readError = in.error() != QFileDevice::NoError || stream.status() != QTextStream::Ok;
    in.close();
    // Padding runs even after a read error, so the arrays are in step before the failure message
    // appears.
    bringRadioArraysInStep();
    if (readError) platform::message(failed);
}

}  // namespace Globals
