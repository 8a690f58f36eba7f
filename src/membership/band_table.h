// The amateur bands a contact can be logged on, and the rules that apply them:
// a frequency's band, the check of a band name, and the form's frequency rule.
#pragma once

#include <QString>
#include <array>
#include <string_view>

namespace membership {

struct Band {
    std::string_view name;
    double lowMHz;   // both edges belong to the band
    double highMHz;
};

// Tested in this order; the first row that holds a frequency wins.
inline constexpr std::array<Band, 14> BandTable{{
    {"160M", 1.8, 2.0},
    {"80M", 3.5, 4.0},
    {"60M", 5.3, 5.5},
    {"40M", 7.0, 7.3},
    {"30M", 10.1, 10.15},
    {"20M", 14.0, 14.35},
    {"17M", 18.068, 18.168},
    {"15M", 21.0, 21.45},
    {"12M", 24.89, 24.99},
    {"10M", 28.0, 29.7},
    {"6M", 50.0, 54.0},
    {"2M", 144.0, 148.0},
    {"1.25M", 222.0, 225.0},
    {"70CM", 420.0, 450.0},
}};

// The band holding mhz, or nullptr when none does.
const Band* bandOf(double mhz);

// A frequency text in MHz as a number; text that is not a number gives 0.
double freqTextToMHz(const QString& text);

}  // namespace membership

namespace Globals {

// The band name of a frequency text in MHz, or "" when it lies in no band.
QString BandFromFreq(const QString& freqText);

// True when the text is one of the band names, letter case ignored (not trimmed).
bool Valid_Band(const QString& band);

// The frequency rule of a form: "LogEntry" (any case) is the entry form, any
// other name the edit form. Inside a band it writes the band name and the
// six-decimal frequency into that form and returns true; outside every band it
// empties the form's band field and returns false. An empty frequency text
// writes nothing and returns whether the band field holds any text.
bool Valid_Freq(const QString& formName, const QString& freqText);

}  // namespace Globals
