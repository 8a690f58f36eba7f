// Band table, frequency rule and field checks, as tables of typed texts.
#include <gtest/gtest.h>

#include <QLocale>

#include "app/globals.h"
#include "fake_form.h"
#include "membership/band_table.h"
#include "membership/field_rules.h"
#include "membership/numbers.h"
#include "support/test_env.h"

using namespace membership;
using membership::testing::FakeForm;
using membership::testing::Registered;

namespace {

// Every test here runs in a fixed locale and restores the default afterwards.
class LocaleScope {
public:
    // The current default locale is saved before it is replaced; the destructor puts it back when
    // the scope ends, including when an ASSERT leaves the test early.
    explicit LocaleScope(const QLocale& l) : saved_(QLocale()) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// The US locale uses a point as the decimal separator and the German locale a comma; the tests
// switch between them so both readings are checked.
const QLocale kUS(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

struct BandCase {
    const char* freq;
    // An empty band text marks a frequency that lies in no band.
    const char* band;  // "" = in no band
};

// Band edges are inclusive: 14 and 14.35 give 20M, while 14.3500001 gives no band. Gaps between
// bands (1.79, 4.0001, 10.16, 450.5) give "". Text that is not a plain decimal also gives "":
// empty, letters, nan, inf, the exponent form 1.4e1, a negative value, two points, or a comma in
// the US locale. "14025" is read as a number of MHz and so lies in no band.
TEST(BandFromFreq, EdgesAreInclusiveAndEverythingElseIsNoBand) {
    LocaleScope us(kUS);
    const BandCase cases[] = {
        {"1.8", "160M"},   {"2", "160M"},    {"1.79", ""},         {"3.9999", "80M"},  {"4.0001", ""},
        {"5.3305", "60M"}, {"7.030", "40M"}, {"10.1", "30M"},      {"10.15", "30M"},   {"10.16", ""},
        {"14", "20M"},     {"14.35", "20M"}, {"14.3500001", ""},   {"18.1", "17M"},    {"18.168", "17M"},
        {"21.45", "15M"},  {"24.89", "12M"}, {"29.7", "10M"},      {"50", "6M"},       {"146.52", "2M"},
        {"223.5", "1.25M"}, {"432.1", "70CM"}, {"450.5", ""},      {"", ""},           {"abc", ""},
        {"14025", ""},     {"nan", ""},      {"inf", ""},          {"1.4e1", ""},      {"14,060", ""},
        {"-14.06", ""},    {"14.0.25", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Globals::BandFromFreq(QString::fromLatin1(c.freq)), QLatin1String(c.band)) << c.freq;
}

// A band name is accepted in any letter case but only as the exact name: a surrounding space, a
// missing unit or a space inside it fails.
TEST(ValidBand, NamesInEitherCaseOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"20M", true}, {"20m", true}, {"70cm", true}, {"1.25M", true}, {"160M", true},
        {" 20M", false}, {"20", false}, {"20 M", false}, {"", false}, {"XYZ", false}, {"20M ", false},
    };
    for (const auto& [text, ok] : cases) EXPECT_EQ(Globals::Valid_Band(QString::fromLatin1(text)), ok) << text;
}

// An in-band frequency sets Band and rewrites Freq with six decimals, e.g. "50" becomes
// "50.000000" and 6M. An out-of-band or unreadable frequency returns false, clears Band and leaves
// Freq unwritten. An empty frequency writes nothing, and its result follows the Band already
// present: true for any non-empty band, even "XYZ", and false for an empty one.
TEST(ValidFreq, RewritesTheNamedFormOnly) {
    LocaleScope us(kUS);
    struct Case {
        const char* freq;
        const char* bandBefore;
        bool result;
        const char* bandAfter;
        const char* freqAfter;  // nullptr = Freq never written
    };
    const Case cases[] = {
        {"14.35", "", true, "20M", "14.350000"},
        {"14.3500001", "40M", false, "", nullptr},
        {"1.8", "", true, "160M", "1.800000"},
        {"50", "", true, "6M", "50.000000"},
        {"146.52", "", true, "2M", "146.520000"},
        {"432.1", "", true, "70CM", "432.100000"},
        {"abc", "20M", false, "", nullptr},
        {"14025", "20M", false, "", nullptr},
        {"", "40M", true, "40M", nullptr},
        {"", "", false, "", nullptr},
        {"", "XYZ", true, "XYZ", nullptr},
    };
    for (const auto& c : cases) {
        FakeForm entry, edit;
        // Both forms are registered so the test can check that only the named form is touched;
        // each Registered unregisters its form at the end of the iteration.
        Registered r1(FormKind::LogEntry, &entry), r2(FormKind::LogEdit, &edit);
        entry.text[QsoField::Band] = QString::fromLatin1(c.bandBefore);
        // The direct map write above does not count, so writes holds only the setFieldText calls
        // that Valid_Freq makes.
        entry.writes = 0;
        EXPECT_EQ(Globals::Valid_Freq(QStringLiteral("logentry"), QString::fromLatin1(c.freq)), c.result) << c.freq;
        EXPECT_EQ(entry.fieldText(QsoField::Band), QLatin1String(c.bandAfter)) << c.freq;
        if (c.freqAfter) {
            EXPECT_EQ(entry.fieldText(QsoField::Freq), QLatin1String(c.freqAfter)) << c.freq;
        } else {
            EXPECT_FALSE(entry.text.count(QsoField::Freq)) << c.freq;
        }
        // True only for the empty frequency text.
        if (!*c.freq) {
            EXPECT_EQ(entry.writes, 0) << "empty frequency writes nothing";
        }
        EXPECT_TRUE(edit.text.empty()) << "the edit form was touched for " << c.freq;
    }
}

// "logentry" and "LogEntry" both select the entry form; any other name, including "LOGEDIT" and
// "Whatever", selects the edit form.
TEST(ValidFreq, EveryOtherNameSelectsTheEditForm) {
    for (const char* name : {"LogEdit", "LOGEDIT", "Whatever"}) {
        FakeForm entry, edit;
        Registered r1(FormKind::LogEntry, &entry), r2(FormKind::LogEdit, &edit);
        EXPECT_TRUE(Globals::Valid_Freq(QString::fromLatin1(name), QStringLiteral("7.03")));
        EXPECT_EQ(edit.fieldText(QsoField::Band), QStringLiteral("40M")) << name;
        EXPECT_TRUE(entry.text.empty()) << name;
    }
}

// Under the German locale, BandFromFreq reads either the comma or the point as the decimal
// separator, but text with both is refused. A frequency is shown with a comma, six decimals and no
// grouping, and its stored text uses a point. Power accepts either separator but refuses a grouped
// number.
TEST(Numbers, CommaLocaleReadsBothSeparatorsAndStoresWithPoint) {
    LocaleScope de(kGerman);
    EXPECT_EQ(Globals::BandFromFreq(QStringLiteral("14,06")), QStringLiteral("20M"));
    EXPECT_EQ(Globals::BandFromFreq(QStringLiteral("14.06")), QStringLiteral("20M"));
    EXPECT_EQ(Globals::BandFromFreq(QStringLiteral("14.060,5")), QString()) << "group separators are not numbers";
    EXPECT_EQ(formatFreqShown(14.06), QStringLiteral("14,060000"));
    EXPECT_EQ(formatFreqShown(1296.5), QStringLiteral("1296,500000")) << "no grouping";
    EXPECT_EQ(freqTextForStorage(QStringLiteral("14,060000")), QStringLiteral("14.060000"));
    EXPECT_TRUE(Globals::Valid_TX_Pwr(QStringLiteral("2,5")));
    EXPECT_TRUE(Globals::Valid_TX_Pwr(QStringLiteral("2.5")));
    EXPECT_FALSE(Globals::Valid_TX_Pwr(QStringLiteral("1.000,5")));

    FakeForm entry;
    Registered r(FormKind::LogEntry, &entry);
    // On the form, Freq is rewritten in the shown locale form, so "7,03" becomes "7,030000".
    EXPECT_TRUE(Globals::Valid_Freq(QStringLiteral("LogEntry"), QStringLiteral("7,03")));
    EXPECT_EQ(entry.fieldText(QsoField::Freq), QStringLiteral("7,030000"));
}

// TX and RX power follow one rule: empty, or a plain signed decimal, which includes 0 and negative
// values. Spaces, units, exponents, grouping, nan, inf, or a lone point or minus sign fail.
TEST(ValidPower, PlainNumbersOrEmpty) {
    LocaleScope us(kUS);
    const std::pair<const char*, bool> cases[] = {
        {"", true},     {"5", true},    {"100", true},  {"2.5", true},  {"0", true},  {"-5", true},
        {"5W", false},  {"five", false}, {" 5", false}, {"5 ", false},  {"nan", false}, {"inf", false},
        {"1e3", false}, {"1,000", false}, {".", false}, {"-", false},
    };
    for (const auto& [text, ok] : cases) {
        EXPECT_EQ(Globals::Valid_TX_Pwr(QString::fromLatin1(text)), ok) << text;
        EXPECT_EQ(Globals::Valid_RX_Pwr(QString::fromLatin1(text)), ok) << text;
    }
}

// The time must be exactly nine characters and end in Z or z, with three colon-separated numeric
// parts: hours 0–23, minutes and seconds 0–59. Parts of uneven width such as "01:2:003Z" pass. An
// empty part ("12::3456Z"), a fourth part, or a non-digit fails.
TEST(ValidTime, NineCharactersThreeNumericPartsInRange) {
    const std::pair<const char*, bool> cases[] = {
        {"23:59:59Z", true},  {"00:00:00z", true},  {"12:34:56z", true},  {"01:2:003Z", true},
        {"24:00:00Z", false}, {"12:60:00Z", false}, {"12:00:60Z", false}, {"12:34:56", false},
        {"12:34:56Z ", false}, {"12:34567Z", false}, {"12:3a:56Z", false}, {"1:2:3:45Z", false},
        {"12:34:56X", false}, {"", false},          {"12::3456Z", false}, {"-1:00:00Z", false},
    };
    for (const auto& [text, ok] : cases) EXPECT_EQ(Globals::Valid_Time(QString::fromLatin1(text)), ok) << text;
}

// Each of the three numbers is padded to two digits to build HHMMSS: "01:2:003Z" gives "010203".
// Out-of-range or malformed text gives "".
TEST(StoredTime, BuiltFromTheNumericParts) {
    const std::pair<const char*, const char*> cases[] = {
        {"01:2:003Z", "010203"}, {"12:34:56Z", "123456"}, {"00:00:00z", "000000"},
        {"24:00:00Z", ""},       {"", ""},                {"12:34", ""},
    };
    for (const auto& [shown, stored] : cases) EXPECT_EQ(storedTimeText(QString::fromLatin1(shown)), QLatin1String(stored)) << shown;
}

// Colons and a trailing Z or z are set aside. Four remaining characters become HH:MM:00Z and six
// become HH:MM:SSZ; they are not checked to be digits ("ab:cd" becomes "ab:cd:00Z"). Any other
// count returns the input unchanged, as with "12:3" and "12345".
TEST(FormatTime, ShapesFourOrSixCharactersElseUnchanged) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234", "12:34:00Z"},     {"12:34", "12:34:00Z"},    {"123456", "12:34:56Z"},
        {"12:34:56Z", "12:34:56Z"}, {"12:34:56z", "12:34:56Z"}, {"12345", "12345"},
        {"1234567", "1234567"},     {"12:3", "12:3"},          {"", ""},
        {"12:34z", "12:34:00Z"},    {"ab:cd", "ab:cd:00Z"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Globals::FormatTime(QString::fromLatin1(in)), QLatin1String(out)) << in;
}

// Grids of 2, 4, 6 or 8 characters are accepted. In the cases shown, the first pair is letters up
// to R (SN fails), the second digits, the third letters up to x (py fails) and the fourth digits.
// On success the text is rewritten with the first pair upper case and the third lower case; on
// failure it is left unchanged.
TEST(ValidGrid, NormalisesPairsOrLeavesTheTextAlone) {
    struct Case {
        const char* in;
        bool ok;
        const char* after;
    };
    const Case cases[] = {
        {"", true, ""},           {"FN", true, "FN"},          {"fn31", true, "FN31"},
        {"FN31PR", true, "FN31pr"}, {"fn31ab", true, "FN31ab"}, {"FN31AB12", true, "FN31ab12"},
        {"FN31pr56", true, "FN31pr56"}, {"RR99xx99", true, "RR99xx99"},
        {"FN3", false, "FN3"},    {"SN31", false, "SN31"},     {"FN31py", false, "FN31py"},
        {"FNAB", false, "FNAB"},  {" FN31 ", false, " FN31 "}, {"fn31pr5x", false, "fn31pr5x"},
        {"FN31pr567", false, "FN31pr567"},
    };
    for (const auto& c : cases) {
        // Valid_Grid takes the text by reference and rewrites it in place.
        QString g = QString::fromLatin1(c.in);
        EXPECT_EQ(Globals::Valid_Grid(g), c.ok) << c.in;
        EXPECT_EQ(g, QLatin1String(c.after)) << c.in;
    }
}

// The trimmed state is matched in either case against the two space-separated code lists, and a
// match returns it as typed ("ny", " qc " gives "qc"). A two-letter state in neither list gives ""
// (DX, KA). Any other state, whether empty, one letter or three, gives the trimmed country, or UNK
// when the country is empty too.
TEST(ComputeSPC, KnownCodesCountryOrUnknown) {
    testenv::TempDataFolder data;
    Globals::G_US_SPC_Str = QStringLiteral(
        "AK AL AR AZ CA CO CT DE FL GA HI IA ID IL IN KS KY LA MA MD ME MI MN MO MS MT NC ND NE NH NJ NM NV "
        "NY OH OK OR PA RI SC SD TN TX UT VT VA WA WI WV WY DC GU PR VI ");
    Globals::G_Can_SPC_Str = QStringLiteral("AB BC MB NB NL NS ON PE QC SK NT NU YT ");
    struct Case {
        const char* state;
        const char* country;
        const char* spc;
    };
    const Case cases[] = {
        {"NY", "Anything", "NY"},  {"ny", "", "ny"},           {"ON", "", "ON"},
        {" qc ", "Canada", "qc"},  {"DX", "Germany", ""},      {"XX", "", ""},
        {"", "Germany", "Germany"}, {"", "", "UNK"},           {"   ", " Japan ", "Japan"},
        {"NYC", "United States", "United States"}, {"Y ", "", "UNK"}, {"KA", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Globals::ComputeSPC(QString::fromLatin1(c.state), QString::fromLatin1(c.country)), QLatin1String(c.spc))
            << c.state << "/" << c.country;
}

// With the clock fixed in 2026, the two-digit year "27" is read as 2027 but "28" as 1928.
// shownDateToStored also accepts ISO dates and text already in stored form; unreadable or
// impossible dates give "".
TEST(Dates, ShownWithFourDigitYearsAndReadBackIntoTheRightCentury) {
    testenv::TempDataFolder data;
    testenv::FixedClock clock(QDateTime(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC));
    LocaleScope us(kUS);
    EXPECT_EQ(Globals::ConvertLogDateToShortDate(QStringLiteral("20190824")), QStringLiteral("8/24/2019"));
    const std::pair<const char*, const char*> cases[] = {
        {"8/24/2019", "20190824"}, {"8/24/19", "20190824"}, {"3/16/27", "20270316"}, {"3/16/28", "19280316"},
        {"2019-08-24", "20190824"}, {"20190824", "20190824"}, {"", ""}, {"soon", ""}, {"13/45/2019", ""},
    };
    for (const auto& [shown, stored] : cases) EXPECT_EQ(shownDateToStored(QString::fromLatin1(shown)), QLatin1String(stored)) << shown;

    // The scopes nest: German is undone first, back to US, and then to the locale saved at the
    // start.
    LocaleScope de(kGerman);
    const QString shown = Globals::ConvertLogDateToShortDate(QStringLiteral("20190824"));
    EXPECT_EQ(shown, QStringLiteral("24.08.2019"));
    EXPECT_EQ(shownDateToStored(shown), QStringLiteral("20190824"));
    // Stored text that is not a full YYYYMMDD date, such as "2019", is shown as empty.
    EXPECT_EQ(Globals::ConvertLogDateToShortDate(QStringLiteral("2019")), QString());
}

// A date is valid up to the day after today, where today comes from the clock shifted by
// G_GMT_Correction hours. At 02:00 UTC on 15 March with no correction, 16 March passes and 17
// March fails. Past dates pass, and a day that does not exist, such as 2/30, fails.
TEST(ValidDate, NoLaterThanTomorrowAtTheGmtCorrection) {
    testenv::TempDataFolder data;
    LocaleScope us(kUS);
    testenv::FixedClock clock(QDateTime(QDate(2026, 3, 15), QTime(2, 0), Qt::UTC));
    const std::pair<const char*, bool> cases[] = {
        {"3/15/2026", true}, {"3/16/2026", true}, {"3/17/2026", false}, {"3/15/2016", true},
        {"", false},         {"yesterday", false}, {"2/30/2026", false},
    };
    for (const auto& [text, ok] : cases) EXPECT_EQ(Globals::Valid_Date(QString::fromLatin1(text)), ok) << text;
    // Five hours behind UTC it is still 14 March, so 16 March is the last valid day.
    Globals::G_GMT_Correction = -5;
    // With the correction of -5, 02:00 UTC on 15 March becomes 21:00 on 14 March, so here 15 March
    // passes and 16 March fails.
    EXPECT_TRUE(Globals::Valid_Date(QStringLiteral("3/15/2026")));
    EXPECT_FALSE(Globals::Valid_Date(QStringLiteral("3/16/2026")));
    EXPECT_FALSE(Globals::Valid_Date(QStringLiteral("3/17/2026")));
}

}  // namespace
