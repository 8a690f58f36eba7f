// The radio model table as data, and the look-ups every radio user shares.
#include "radio/radio_models.h"

#include <array>

namespace {

// Source lines of the table: the header, then one line per model, columns
// joined by "|". The row number of a model is stored in the settings file, so
// this order must never change.
constexpr std::array<const char*, radio::kRadioModelCount + 1> kRadioLines = {
    "Model|Protocol|Parity|StopBits|BaudRates|CIV|HelpInfo",
    "Elecraft K2|1|N|1.0|4800|N/A|Elecraft K2 Defaults Have Been Set, ,If unable to connect try Enabling 'RTS On'",
    "Elecraft K3|1|N|1.0|4800,9600,19200,38400|N/A|Elecraft K3 Defaults Have Been Set, ,4800 Baud operation Requires Stop Bits set to '2.0', ,All other baud rates require Stop Bits set to '1.0',,If unable to connect try Enabling 'RTS On'",
    "Elecraft KX2|1|N|1.0|4800,9600,19200,38400|N/A|Elecraft KX2 Defaults Have Been Set, ,4800 Baud operation Requires Stop Bits set to '2.0', ,All other baud rates require Stop Bits set to '1.0',,If unable to connect try Enabling 'RTS On'",
    "Elecraft KX3|1|N|1.0|4800,9600,19200,38400|N/A|Elecraft KX3 Defaults Have Been Set, ,4800 Baud operation Requires Stop Bits set to '2.0', ,All other baud rates require Stop Bits set to '1.0',,If unable to connect try Enabling 'RTS On'",
    "Icom IC-703|2|N|1.0|300,1200,4800,9600,19200|68|Icom IC-703 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-706MkII-G|2|N|1.0|300,1200,4800,9600,19200|58|Icom IC-706MkII-G Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-718|2|N|1.0|300,1200,4800,9600,19200|5E|Icom IC-718 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-735|13|N|1.0|1200,9600|04|Icom IC-735 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-746|2|N|1.0|300,1200,4800,9600,19200|56|Icom IC-746 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-746Pro|2|N|1.0|300,1200,4800,9600,19200|66|Icom IC-746Pro Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-756Pro|2|N|1.0|300,1200,4800,9600,19200|5C|Icom IC-756Pro Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-756ProII|2|N|1.0|300,1200,4800,9600,19200|64|Icom IC-756ProII Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-756ProIII|2|N|1.0|300,1200,4800,9600,19200|6E|Icom IC-756ProIII Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-765|2|N|1.0|300,1200,4800,9600,19200|2C|Icom IC-765 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-7000|2|N|1.0|300,1200,4800,9600,19200|70|Icom IC-7000 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-7100|2|N|1.0|300,1200,4800,9600,19200|88|Icom IC-7100 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-7200|2|N|1.0|300,1200,4800,9600,19200|76|Icom IC-7200 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-7300|2|N|1.0|4800,9600,19200,38400,57600,115200|94|Icom IC-7300 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-7400|2|N|1.0|300,1200,4800,9600,19200|66|Icom IC-7400 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-7410|2|N|1.0|300,1200,4800,9600,19200|80|Icom IC-7410 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-7600|2|N|1.0|300,1200,4800,9600,19200|7A|Icom IC-7600 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-7610|2|N|1.0|4800,9600,19200,38400,57600,115200|98|Icom IC-7610 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-7700|2|N|1.0|300,1200,4800,9600,19200|74|Icom IC-7700 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-7800|2|N|1.0|300,1200,4800,9600,19200|6A|Icom IC-7800 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Icom IC-7850/51|2|N|1.0|300,1200,4800,9600,19200|8E|Icom IC-7850/51 Defaults Have Been Set, ,Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio",
    "Kenwood TS-50|1|N|2.0|4800,9600,19200,38400,57600,115200|N/A|Kenwood TS-50 Defaults Have Been Set, ,If unable to connect try Enabling 'RTS On'",
    "Kenwood TS-440|1|N|1.0|4800,9600,19200,38400,57600,115200|N/A|Kenwood TS-440 Defaults Have Been Set, ,If unable to connect try Enabling 'RTS On'",
    "Kenwood TS-480|1|N|1.0|4800,9600,19200,38400,57600,115200|N/A|Kenwood TS-480 Defaults Have Been Set, ,If unable to connect try Enabling 'RTS On'",
    "Kenwood TS-570|1|N|1.0|1200,2400,4800,9600,19200,38400,57600|N/A|Kenwood TS-570 Defaults Have Been Set, ,If unable to connect try Enabling 'RTS On'",
    "Kenwood TS-590S|1|N|1.0|4800,9600,19200,38400,57600,115200|N/A|Kenwood TS-590S Defaults Have Been Set, ,If unable to connect try Enabling 'RTS On'",
    "Kenwood TS-870|1|N|1.0|1200,2400,4800,9600,19200,38400,57600|N/A|Kenwood TS-870 Defaults Have Been Set, ,If unable to connect try Enabling 'RTS On'",
    "Kenwood TS-990S|1|N|1.0|4800,9600,19200,38400,57600,115200|N/A|Kenwood TS-990S Defaults Have Been Set, ,If unable to connect try Enabling 'RTS On'",
    "Kenwood TS-2000|1|N|1.0|4800,9600,19200,38400,57600|N/A|Kenwood TS-2000 Defaults Have Been Set, ,If unable to connect try Enabling 'RTS On'",
    "Ten-Tec Argonaut V|6|N|1.0|1200|N/A|Ten-Tec Argonaut V Defaults Have Been Set, ,No Help Text Available",
    "Ten-Tec Argonaut VI|11|N|1.0|57600|N/A|Ten-Tec Argonaut VI Defaults Have Been Set, ,If unable to connect try Enabling 'RTS On'",
    "Ten-Tec Eagle|11|N|1.0|57600|N/A|Ten-Tec Eagle Defaults Have Been Set, ,If unable to connect try Enabling 'RTS On'",
    "Ten-Tec Jupiter|6|N|1.0|57600|N/A|Ten-Tec Jupiter Defaults Have Been Set, ,Please check:,  'DTR On' and,  'RTS ON' and,  'CTS-FC',Checkboxes.",
    "Ten-Tec Omni VI Plus|2|N|1.0|1200,2400,4800,9600,19200|04|Ten-Tec Omni VI Plus Defaults Have Been Set., ,Please Turn OFF (Disable) Continuous Data Echo (CdE) Mode in User Menu 2.",
    "Ten-Tec Omni VII|9|N|1.0|57600|N/A|Ten-Tec Omni VII Defaults Have Been Set., ,Please check the 'RTS ON' Checkbox., ,If unable to connect try checking the 'CTS-FC' checkbox.",
    "Ten-Tec Orion|6|N|1.0|57600|N/A|Ten-Tec Orion Defaults Have Been Set., ,Please check:,  'DTR On' and,  'RTS ON' and,  'CTS-FC',Checkboxes.",
    "Yaesu FT-450|3|N|2.0|4800,9600,19200,38400|N/A|Yaesu FT-450 Defaults Have Been Set, ,If unable to connect try checking the 'DTR On' checkbox.",
    "Yaesu FT-747GX|14|N|2.0|4800|N/A|Yaesu FT-747GX Defaults Have Been Set, ,No Help Text Available",
    "Yaesu FT-757GXII|15|N|2.0|4800|N/A|Yaesu FT-757GXII Defaults Have Been Set, ,No Help Text Available",
    "Yaesu FT-817ND|4|N|2.0|4800,9600,38400|N/A|Yaesu FT-817ND Defaults Have Been Set, ,No Help Text Available",
    "Yaesu FT-840|7|N|2.0|4800|N/A|Yaesu FT-840 Defaults Have Been Set, ,No Help Text Available",
    "Yaesu FT-847|4|N|2.0|4800,9600,57600|N/A|Yaesu FT-847 Defaults Have Been Set, ,No Help Text Available",
    "Yaesu FT-857D|4|N|2.0|4800,9600,38400|N/A|Yaesu FT-857D Defaults Have Been Set, ,No Help Text Available",
    "Yaesu FT-897D|4|N|2.0|4800,9600,38400|N/A|Yaesu FT-897D Defaults Have Been Set, ,No Help Text Available",
    "Yaesu FT-920|10|N|2.0|4800|N/A|Yaesu FT-920 Defaults Have Been Set, ,No Help Text Available",
    "Yaesu FT-950|3|N|2.0|4800,9600,19200,38400|N/A|Yaesu FT-950 Defaults Have Been Set, ,Suggest setting 'RTS On', ,If unable to connect - try setting 'CTS-FC', ,Stop Bits seem to work with either 1.0 or 2.0",
    "Yaesu FT-990|8|N|2.0|4800|N/A|Yaesu FT-990 Defaults Have Been Set, ,No Help Text Available",
    "Yaesu FT-991|16|N|2.0|4800,9600,19200,38400|N/A|Yaesu FT-991 Defaults Have Been Set, ,No Help Text Available",
    "Yaesu FT-1000|12|N|2.0|4800|N/A|Yaesu FT-1000 Defaults Have Been Set, ,No Help Text Available",
    "Yaesu FT-1000MP|5|N|2.0|4800|N/A|Yaesu FT-1000MP Defaults Have Been Set, ,No Help Text Available",
    "Yaesu FT-2000|3|N|2.0|4800,9600,19200,38400|N/A|Yaesu FT-2000 Defaults Have Been Set, ,If unable to connect try checking the 'DTR On' checkbox.",
    "Yaesu FTDX-1200|3|N|2.0|4800,9600,19200,38400|N/A|Yaesu FTDX-1200 Defaults Have Been Set, ,If unable to connect try checking the 'DTR On' checkbox.",
    "Yaesu FTDX-3000|3|N|2.0|4800,9600,19200,38400|N/A|Yaesu FTDX-3000 Defaults Have Been Set, ,If unable to connect try checking the 'DTR On' checkbox.",
    "Yaesu FTDX-5000|3|N|2.0|4800,9600,19200,38400|N/A|Yaesu FTDX-5000 Defaults Have Been Set, ,If unable to connect try checking the 'DTR On' checkbox.",
};

}  // namespace

namespace Globals {

// Copies each source line into the next free row, cutting it at '|' into at most seven cells. The
// header line lands in row 0, and each model lands in the row equal to its position in
// kRadioLines. Calling it again discards the previous table and builds it afresh.
void LoadRadioInfo() {
    // Every row starts with seven empty cells, so a line with fewer pieces still gives a
    // full-width row, and radioInfoCell's column check holds for all seven columns.
    G_Radio_Info = StringTable(kRadioLines.size(), QVector<QString>(radio::kRadioInfoColumns));
    // target advances only for lines that are copied, so a line's row is the count of non-empty
    // lines before it. With no empty lines in kRadioLines, that equals the line's index.
    int target = 0;
    for (const char* line : kRadioLines) {
        const QString text = QString::fromUtf8(line);
        // An empty line takes no row: every later line would move up one row, and the last row
        // would stay blank.
        if (text.isEmpty()) continue;
        // Only '|' separates columns, so the commas inside the help text and the baud list stay
        // within one cell. Example: the K2 line gives seven pieces: "Elecraft K2", "1", "N",
        // "1.0", "4800", "N/A" and the help text.
        const QStringList pieces = text.split(QLatin1Char('|'));
        // Both bounds guard the copy: missing pieces leave their cells empty, and any piece past
        // the seventh, such as text after a '|' in the help, is dropped.
        for (int k = 0; k < pieces.size() && k < radio::kRadioInfoColumns; ++k) G_Radio_Info[target][k] = pieces[k];
        ++target;
    }
    // The count is the fixed constant, not target. The look-ups below also clamp to the table's
    // last row, so neither reads past the rows that exist.
    G_Radio_Info_Count = radio::kRadioModelCount;
}

}  // namespace Globals

namespace radio {

// Linear scan of rows 1..last; the first match wins, so for two equal names the earlier row is
// returned. Example: "icom ic-7300" matches row 18, "Icom IC-7300".
Globals::Integer findModelRow(const QString& name) {
    // Clamps the scan to the last existing row. An empty table gives -1 here, so the loop never
    // runs and the result is 0, the same as no match.
    const Globals::Integer last = std::min<Globals::Integer>(Globals::G_Radio_Info_Count, Globals::G_Radio_Info.size() - 1);
    for (Globals::Integer r = 1; r <= last; ++r)
        if (Globals::G_Radio_Info[r][ColModel].compare(name, Qt::CaseInsensitive) == 0) return r;
    return 0;
}

// Bounds-checks both indices before indexing, checking the column against that row's own width, so
// any caller may pass an unchecked row number such as one read from the settings.
QString radioInfoCell(Globals::Integer row, int column) {
    if (row < 0 || row >= Globals::G_Radio_Info.size() || column < 0 || column >= Globals::G_Radio_Info[row].size())
        return {};
    return Globals::G_Radio_Info[row][column];
}

// Row 0 holds the header, whose "Protocol" text does not parse, so it also yields 0, as does any
// non-numeric cell. Example: row 8, "Icom IC-735", holds "13" and gives 13.
Globals::Integer protocolOfRow(Globals::Integer row) {
    bool ok = false;
    // The ok flag, not toInt's return value, decides the result. A cell outside the table comes
    // back empty, fails to parse and falls to 0.
    const int p = radioInfoCell(row, ColProtocol).toInt(&ok);
    return ok ? p : 0;
}

// Uses the same clamp as findModelRow, so position i in the list is row i+1: "Elecraft K2" at
// position 0 is row 1.
QStringList modelNames() {
    QStringList names;
    const Globals::Integer last = std::min<Globals::Integer>(Globals::G_Radio_Info_Count, Globals::G_Radio_Info.size() - 1);
    // Reads only the model column; the rows' other cells are reached through radioInfoCell with
    // the row number.
    for (Globals::Integer r = 1; r <= last; ++r) names << Globals::G_Radio_Info[r][ColModel];
    return names;
}

// Example: row 2, "Elecraft K3", gives "4800", "9600", "19200" and "38400", with 4800 first.
QStringList modelBaudRates(Globals::Integer row) {
    const QString rates = radioInfoCell(row, ColBaudRates);
    // The empty test is needed because splitting an empty string yields one empty item, which
    // would show as a single blank rate.
    return rates.isEmpty() ? QStringList() : rates.split(QLatin1Char(','));
}

// Pieces are not trimmed. The K2 help "…Have Been Set, ,If unable…" yields three lines, the middle
// one a single space, and leading spaces, such as those of the Jupiter's indented lines, are kept.
QStringList modelHelpLines(Globals::Integer row) {
    const QString help = radioInfoCell(row, ColHelpInfo);
    return help.isEmpty() ? QStringList() : help.split(QLatin1Char(','));
}

}  // namespace radio
