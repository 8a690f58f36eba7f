// Fixed tables and texts, and the installed-font test.
#include "app/fixed_tables.h"

#include <QFontDatabase>

#include "app/application.h"
#include "app/globals.h"

namespace Globals {
namespace {

// LoadGlobals copies the codes in this order into G_US_SPCs and into the space-separated
// G_US_SPC_Str.
constexpr const char* kUsSpcs[] = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "IA", "ID", "IL",
    "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND",
    "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN",
    "TX", "UT", "VT", "VA", "WA", "WI", "WV", "WY", "DC", "GU", "PR", "VI"};

constexpr const char* kCanSpcs[] = {"AB", "BC", "MB", "NB", "NL", "NS", "ON",
                                    "PE", "QC", "SK", "NT", "NU", "YT"};

// Fourteen call texts, copied in this order into G_QZ_Calls.
constexpr const char* kQzCalls[] = {"Q7Z/0", "Q7Z/1", "Q7Z/2", "Q7Z/3",  "Q7Z/4",   "Q7Z/5",   "Q7Z/6",
                                    "Q7Z/7", "Q7Z/8", "Q7Z/9", "Q7Z/KH6", "Q7Z/KL7", "Q7Z/KP2", "Q7Z/KP4"};

struct ColumnDefault {
    const char* label;
    Integer width;
};
// Entry k describes log list column k. Its label goes to G_LogListColumnLabels and its width to
// G_LogListColumnDefaultWidths at the same index. The 21 entries match the settings writer's
// columns 0 to 20, and DBKey's width is 0.
constexpr ColumnDefault kColumns[] = {
    {"DBKey", 0},   {"RowNr", 50},  {"Date", 85},   {"Time_On", 80}, {"Time_Off", 80},  {"Call", 75},
    {"Name", 80},   {"Freq", 75},   {"Band", 50},   {"Mode", 50},    {"RST_TX", 60},    {"RST_RX", 60},
    {"TRELK", 80},  {"QTH", 120},   {"State", 55},  {"Country", 110}, {"Grid", 60},     {"QSL_SR", 45},
    {"TXPwr", 55},  {"RXPwr", 55},  {"Comment", 200}};

// The element count comes from the array reference, so adding a code needs no separate constant.
// The codes are plain ASCII, so Latin-1 conversion keeps them unchanged.
template <std::size_t N>
StringArray toArray(const char* const (&codes)[N]) {
    StringArray out;
    out.reserve(static_cast<int>(N));
    for (const char* c : codes) out.append(QString::fromLatin1(c));
    return out;
}

QString compilerText() {
#if defined(__clang__)
    return QStringLiteral("Clang " __clang_version__);
#elif defined(__GNUC__)
    return QStringLiteral("GCC " __VERSION__);
#else
    return QStringLiteral("C++ compiler");
#endif
}

}  // namespace

// The two SPC strings are appended to and never cleared, so they hold each code once only when
// they start empty. Each code is followed by a space, giving "AK AL … VI " with a trailing space.
void LoadGlobals() {
    G_US_SPCs = toArray(kUsSpcs);
    for (const QString& code : G_US_SPCs) G_US_SPC_Str += code + QLatin1Char(' ');

    G_Can_SPCs = toArray(kCanSpcs);
    for (const QString& code : G_Can_SPCs) G_Can_SPC_Str += code + QLatin1Char(' ');

    G_QZ_Calls = toArray(kQzCalls);

    StringArray labels;
    IntegerArray widths;
    for (const ColumnDefault& c : kColumns) {
        labels.append(QString::fromLatin1(c.label));
        widths.append(c.width);
    }
    G_LogListColumnLabels = labels;
    G_LogListColumnDefaultWidths = widths;

    G_Version = QStringLiteral("v01.00.05 MacOS");
    G_Emberpoint_URL = Default_Emberpoint_URL;
    G_TRELK_ZipFile_URL = Default_TRELK_ZipFile_URL;
    G_QRZ_DB_URL = Default_QRZ_DB_URL;

    // The format has exactly one space, the one between the date and the time. That space becomes
    // " at ", and " ET" is then appended to the whole text.
    QString build = TRELK_Brindle_Watch::BuildDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    build.replace(build.indexOf(QLatin1Char(' ')), 1, QStringLiteral(" at "));
    G_Build_Date = build + QStringLiteral(" ET");

    // The compiler text is chosen while compiling. Clang is tested first because Clang also
    // defines __GNUC__ and would otherwise be reported as GCC.
    G_Compiler_Version = compilerText();
}

// Scans every installed family name on each call and stops at the first one equal to name when
// letter case is ignored.
bool G_Font_Installed(const QString& name) {
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        if (family.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace Globals
