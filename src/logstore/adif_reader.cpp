// ADIF tokenizer and Globals.LoadLogFile: field rules, duplicate test on merge,
// and the end steps (commit, backup, list refill) after every read.
#include "logstore/adif_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <string>

#include "app/globals.h"
#include "logstore/adif_writer.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "logstore/log_store.h"
#include "logstore/sqlite_util.h"
#include "membership/band_table.h"
#include "membership/field_rules.h"
#include "membership/numbers.h"
#include "platform/memory.h"
#include "platform/prompts.h"

namespace logstore::adif {

namespace {
constexpr qsizetype kMaxLength = std::numeric_limits<qsizetype>::max();
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Declared length of a field: digits only; a value too large to count saturates
// (the reader then takes what remains). Nothing when the text holds no length.
std::optional<qsizetype> declaredLength(QByteArrayView lengthText) {
    if (lengthText.isEmpty()) return std::nullopt;
    qsizetype n = 0;
    for (const char c : lengthText) {
        if (c < '0' || c > '9') return std::nullopt;
        const int d = c - '0';
        n = n > (kMaxLength - d) / 10 ? kMaxLength : n * 10 + d;
    }
    return n;
}

// Where the first byte outside ASCII stands (the size when there is none). Logs
// are nearly all ASCII: eight bytes at a time are checked for that first.
qsizetype firstNonAscii(QByteArrayView bytes) {
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        if (word & 0x8080808080808080u) break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80) ++i;
    return i;
}

// The length of the well-formed UTF-8 sequence that starts at `p` (of `n` bytes
// left), or 0 when none does: a stray byte, an overlong form, a surrogate, a
// code point past U+10FFFF, or a sequence cut short.
int utf8SequenceLength(const unsigned char* p, qsizetype n) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else return 0;
    if (n < length || p[1] < low || p[1] > high) return 0;
    for (int k = 2; k < length; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return length;
}

bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Tag names are ASCII: only a-z is raised; anything else stays as it is.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

void setUpperKey(std::string& key, QByteArrayView name) {
    key.assign(name.data(), static_cast<std::size_t>(name.size()));
    for (char& c : key) c = upperAscii(c);
}

bool sameWord(QByteArrayView text, const char* upperWord) {
    const QByteArrayView word(upperWord);
    if (text.size() != word.size()) return false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if ((c >= 'a' && c <= 'z' ? char(c - 32) : c) != word[k]) return false;
    }
    return true;
}
}  // namespace

bool FileText::read(const QString& path) {
    bytes_.clear();
    latin1_.clear();
    encoding_ = Encoding::Utf8;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.isSequential() ? 0 : file.size();
    if (size > 0 && size < kMaxLength) {
        bytes_.resize(size);
        platform::preferHugePages(bytes_.data(), size);
        qint64 got = 0;
        while (got < size) {
            const qint64 r = file.read(bytes_.data() + got, size - got);
            if (r <= 0) break;
            got += r;
        }
        bytes_.truncate(got);
    }
    bytes_ += file.readAll();  // all of a device of unknown size, or what a growing file gained
    if (file.error() != QFileDevice::NoError) return false;

    const qsizetype ascii = firstNonAscii(bytes_);
    if (bytes_.sliced(ascii).isValidUtf8()) return true;
    // A byte-order mark stays one whatever follows it, and is no sign of UTF-8 text.
    const qsizetype mark = bytes_.startsWith(kByteOrderMark) ? 3 : 0;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes_.constData());
    const qsizetype n = bytes_.size();
    bool anySequence = false;
    for (qsizetype i = std::max(mark, ascii); i < n && !anySequence; ++i)
        anySequence = in[i] >= 0x80 && utf8SequenceLength(in + i, n - i) > 0;
    QByteArray out;
    if (!anySequence) {
        encoding_ = Encoding::Latin1;
        out = bytes_.first(mark) + QString::fromLatin1(bytes_.sliced(mark)).toUtf8();
    } else {
        encoding_ = Encoding::Mixed;
        out.reserve(n + n / 8);
        for (qsizetype i = 0; i < n;) {
            const int length = utf8SequenceLength(in + i, n - i);
            if (length > 0) {
                out.append(bytes_.constData() + i, length);
                i += length;
                continue;
            }
            latin1_.push_back(out.size());
            out += static_cast<char>(0xC0 | (in[i] >> 6));
            out += static_cast<char>(0x80 | (in[i] & 0x3F));
            ++i;
        }
    }
    bytes_ = std::move(out);
    return true;
}

Reader::Reader(QByteArrayView utf8) : text_(utf8) { readHeader(); }

Reader::Reader(const FileText& file) : text_(file.text()), latin1Text_(file.encoding() == FileText::Encoding::Latin1) {
    if (file.encoding() == FileText::Encoding::Mixed) latin1_ = &file.latin1Characters();
    readHeader();
}

void Reader::readHeader() {
    if (text_.startsWith(kByteOrderMark)) pos_ = 3;  // a byte-order mark is no text
    bool found = pos_ < text_.size() && text_[pos_] == '<';
    // Header fields and free text are skipped up to "<EOH>".
    Tag tag;
    while (!found && nextTag(tag)) found = kinds_[static_cast<std::size_t>(tag.nameId)] == Eoh;
    if (!found) return;
    headerOk_ = true;
    recordEnd_ = pos_;
    endMark_ = Eor;
    ++part_;
}

bool Reader::next(std::vector<Field>& fields) {
    fields.clear();
    cutName_ = -1;
    uncertainName_ = -1;
    if (!headerOk_) return false;
    Tag tag;
    while (nextTag(tag)) {
        const Kind kind = kinds_[static_cast<std::size_t>(tag.nameId)];
        if (kind == Eor) {
            ++recordNumber_;
            ++part_;
            recordEnd_ = pos_;
            return true;
        }
        if (kind == Other && tag.hasLength) fields.push_back({tag.nameId, tag.valueStart, tag.valueLength});
    }
    fields.clear();  // fields after the last "<EOR>" belong to no record
    cutName_ = -1;
    uncertainName_ = -1;
    return false;
}

Reader::TagShape Reader::shapeOf(qsizetype open) const {
    const char* s = text_.data();
    const qsizetype n = text_.size();
    // One pass to the tag's end notes its first two colons.
    TagShape tag;
    for (tag.close = open + 1; tag.close < n; ++tag.close) {
        const char c = s[tag.close];
        if (c == '>' || c == '<') break;
        if (c == ':') {
            if (tag.colon < 0) tag.colon = tag.close;
            else if (tag.typeColon < 0) tag.typeColon = tag.close;
        }
    }
    return tag;
}

std::optional<qsizetype> Reader::declaredLengthOf(const TagShape& tag) const {
    if (tag.colon < 0) return std::nullopt;
    // A data-type indicator may follow the length after a second colon.
    const qsizetype lengthEnd = tag.typeColon >= 0 ? tag.typeColon : tag.close;
    return declaredLength(text_.sliced(tag.colon + 1, lengthEnd - tag.colon - 1).trimmed());
}

// The next tag from pos_ on, with its value skipped; false at the end of the
// text. pos_ always stands outside any value.
bool Reader::nextTag(Tag& tag) {
    const char* s = text_.data();
    const qsizetype n = text_.size();
    while (pos_ < n) {
        const void* found = std::memchr(s + pos_, '<', static_cast<size_t>(n - pos_));
        if (!found) break;
        const qsizetype open = static_cast<const char*>(found) - s;
        const TagShape shape = shapeOf(open);
        if (shape.close >= n) break;  // an unfinished tag at the end of the text
        if (s[shape.close] == '<') {  // a lone "<" in free text: the tag starts later
            pos_ = shape.close;
            continue;
        }
        pos_ = shape.close + 1;
        const qsizetype nameEnd = shape.colon < 0 ? shape.close : shape.colon;
        tag.nameId = internName(text_.sliced(open + 1, nameEnd - open - 1).trimmed());
        const std::optional<qsizetype> length = declaredLengthOf(shape);
        tag.hasLength = length.has_value();
        tag.valueStart = pos_;
        tag.valueLength = 0;
        if (length) {
            const std::size_t id = static_cast<std::size_t>(tag.nameId);
            if (kinds_[id] == Other) heldIn_[id] = part_;
            Ending ending = Ending::Clean;
            pos_ = valueEnd(pos_, *length, ending);
            tag.valueLength = pos_ - tag.valueStart;
            if (ending == Ending::Cut && cutName_ < 0) cutName_ = tag.nameId;
            if (ending == Ending::Uncertain && uncertainName_ < 0) uncertainName_ = tag.nameId;
        }
        return true;
    }
    pos_ = n;
    return false;
}

// Other programs may count UTF-8 bytes. That count serves when the count of
// characters does not end cleanly inside the record but the count of bytes does.
std::optional<qsizetype> Reader::byteCountEnd(qsizetype from, qsizetype count, const Span& chars) const {
    if (chars.ascii || latin1Text_ || (chars.complete && chars.mark < 0 && cleanAt(chars.end))) return std::nullopt;
    const std::optional<qsizetype> bytes = bytesEnd(from, count, chars.mark < 0 ? text_.size() : chars.mark);
    if (bytes && *bytes != chars.end && cleanAt(*bytes)) return bytes;
    return std::nullopt;
}

qsizetype Reader::valueEnd(qsizetype from, qsizetype count, Ending& ending) const {
    const Span chars = charactersEnd(from, count);
    if (const std::optional<qsizetype> bytes = byteCountEnd(from, count, chars)) return *bytes;
    if (chars.mark < 0) return chars.end;
    // The value would run on past the mark that ends its record. It keeps that
    // mark as text only when it ends cleanly (or runs to the end of the text)
    // and no field follows the mark inside it; else it ends at the mark, so the
    // records after it are read.
    if (chars.fieldAfterMark || (chars.complete && !cleanAt(chars.end))) {
        ending = Ending::Cut;
        return chars.mark;
    }
    if (!chars.complete || endMark_ != Eor) return chars.end;
    // A length that ends just past its record's "<EOR>" (blanks aside) after
    // some text of the value's own looks like this too. The fields up to the
    // next mark tell: a tag the record already holds starts another record, so
    // the value ends at its last mark; other fields leave both readings open.
    // Such a value with no mark after it would leave its record unfinished, so
    // it ends at its mark too.
    const qsizetype markEnd = shapeOf(chars.lastMark).close + 1;
    auto blanksOnly = [this](qsizetype begin, qsizetype end) {
        for (qsizetype k = begin; k < end; ++k)
            if (!blank(text_[k])) return false;
        return true;
    };
    const bool justPast = blanksOnly(markEnd, chars.end) && !blanksOnly(from, chars.mark);
    switch (recordAfter(std::max(chars.end, markEnd))) {
    case After::Nothing: return chars.end;
    case After::Fields:
        if (justPast) ending = Ending::Uncertain;
        return chars.end;
    case After::NoEnd:
        if (!justPast) return chars.end;
        break;
    case After::RepeatedTag: break;
    }
    ending = Ending::Cut;
    return chars.lastMark;
}

Reader::After Reader::recordAfter(qsizetype p) const {
    const char* s = text_.data();
    const qsizetype n = text_.size();
    bool fields = false;
    while (p < n) {
        const void* found = std::memchr(s + p, '<', static_cast<size_t>(n - p));
        if (!found) break;
        const qsizetype open = static_cast<const char*>(found) - s;
        const TagShape shape = shapeOf(open);
        if (shape.close >= n) break;  // the text ends inside a tag
        if (s[shape.close] == '<') {  // a lone "<"
            p = shape.close;
            continue;
        }
        if (isEndMark(open, shape)) return fields ? After::Fields : After::Nothing;
        p = shape.close + 1;
        if (!isFieldTag(open, shape)) continue;
        fields = true;
        const qsizetype nameEnd = shape.colon < 0 ? shape.close : shape.colon;
        const int id = nameIdOf(text_.sliced(open + 1, nameEnd - open - 1).trimmed());
        if (id >= 0 && heldIn_[static_cast<std::size_t>(id)] == part_) return After::RepeatedTag;
        // Its value is passed over as the value is read, so that text inside it
        // is taken for no tag; a mark inside it ends the look.
        const qsizetype count = *declaredLengthOf(shape);
        const Span value = charactersEnd(p, count);
        if (value.mark >= 0) return After::Fields;
        p = byteCountEnd(p, count, value).value_or(value.end);
    }
    return After::NoEnd;
}

bool Reader::cleanAt(qsizetype at) const {
    const qsizetype n = text_.size();
    if (at >= n || blank(text_[at])) return true;
    if (text_[at] != '<') return false;
    const TagShape shape = shapeOf(at);
    return shape.close < n && text_[shape.close] == '>';
}

bool Reader::isEndMark(qsizetype open, const TagShape& shape) const {
    if (shape.close >= text_.size() || text_[shape.close] != '>') return false;
    const qsizetype nameEnd = shape.colon < 0 ? shape.close : shape.colon;
    return sameWord(text_.sliced(open + 1, nameEnd - open - 1).trimmed(), endMark_ == Eoh ? "EOH" : "EOR");
}

bool Reader::isFieldTag(qsizetype open, const TagShape& shape) const {
    if (shape.close < text_.size() && text_[shape.close] == '<') return false;  // a lone "<"
    if (!declaredLengthOf(shape)) return false;
    const qsizetype nameEnd = shape.colon < 0 ? shape.close : shape.colon;
    const QByteArrayView name = text_.sliced(open + 1, nameEnd - open - 1).trimmed();
    return !sameWord(name, "EOH") && !sameWord(name, "EOR");
}

bool Reader::unreadTail() const {
    const char* s = text_.data();
    const qsizetype n = text_.size();
    for (qsizetype p = recordEnd_; p < n;) {
        const void* found = std::memchr(s + p, '<', static_cast<size_t>(n - p));
        if (!found) return false;
        const qsizetype open = static_cast<const char*>(found) - s;
        const TagShape shape = shapeOf(open);
        // A field, even one cut short at the end of the text, starts a record.
        if (isFieldTag(open, shape)) return true;
        p = shape.close < n && s[shape.close] == '<' ? shape.close : shape.close + 1;
    }
    return false;
}

// Where `count` characters from `from` end: a character outside ASCII takes
// several bytes. The end of the text at the most. The scan notes the first mark
// that ends the record inside the value, and stops at a field after that mark:
// the value ends at the mark then, however long it claims to be.
Reader::Span Reader::charactersEnd(qsizetype from, qsizetype count) const {
    const auto* s = reinterpret_cast<const unsigned char*>(text_.data());
    const qsizetype n = text_.size();
    Span span;
    qsizetype end = from;
    for (; count > 0 && end < n; --count) {
        const unsigned char c = s[end++];
        if (c < 0x80) {
            if (c != '<') continue;
            const TagShape shape = shapeOf(end - 1);
            if (span.mark < 0) {
                if (isEndMark(end - 1, shape)) span.mark = span.lastMark = end - 1;
            } else if (isFieldTag(end - 1, shape)) {
                span.fieldAfterMark = true;
                break;
            } else if (isEndMark(end - 1, shape)) {
                span.lastMark = end - 1;
            }
            continue;
        }
        span.ascii = false;
        while (end < n && (s[end] & 0xC0) == 0x80) ++end;  // continuation bytes
    }
    span.end = end;
    span.complete = count == 0;
    return span;
}

// Where `count` bytes of the file from `from` end, when they all lie before
// `limit`. A Latin-1 character of a mixed file was one byte there and is two here.
std::optional<qsizetype> Reader::bytesEnd(qsizetype from, qsizetype count, qsizetype limit) const {
    if (!latin1_ || latin1_->empty())
        return count <= limit - from ? std::optional<qsizetype>(from + count) : std::nullopt;
    auto latin1 = std::lower_bound(latin1_->begin(), latin1_->end(), from);
    qsizetype end = from;
    for (; count > 0 && end < limit; --count) {
        const bool twoForOne = latin1 != latin1_->end() && *latin1 == end;
        end += twoForOne ? 2 : 1;
        latin1 += twoForOne;
    }
    return count == 0 && end <= limit ? std::optional<qsizetype>(end) : std::nullopt;
}

int Reader::internName(QByteArrayView raw) {
    // Records mostly repeat the tags in one order: the name after the last one
    // is tried first, any other is looked up.
    const int count = static_cast<int>(names_.size());
    if (count > 0) {
        const int next = (lastName_ + 1) % count;
        const QByteArray& name = names_[static_cast<std::size_t>(next)];
        bool same = raw.size() == name.size();
        for (qsizetype k = 0; same && k < raw.size(); ++k) same = upperAscii(raw[k]) == name[k];
        if (same) return lastName_ = next;
    }
    setUpperKey(key_, raw);
    const auto [it, added] = ids_.try_emplace(key_, count);
    if (!added) return lastName_ = it->second;
    QByteArray name(key_.data(), static_cast<qsizetype>(key_.size()));
    kinds_.push_back(name == "EOH" ? Eoh : name == "EOR" ? Eor : Other);
    names_.push_back(std::move(name));
    heldIn_.push_back(0);
    return lastName_ = count;
}

int Reader::nameIdOf(QByteArrayView raw) const {
    std::string key;
    setUpperKey(key, raw);
    const auto it = ids_.find(key);
    return it == ids_.end() ? -1 : it->second;
}

}  // namespace logstore::adif

namespace logstore {

namespace {
QSet<QString>& partlyRead() {
    static QSet<QString> files;
    return files;
}
QString canonicalKey(const QString& path) {
    const QFileInfo fi(localPathOf(path));
    return fi.exists() ? fi.canonicalFilePath() : fi.absoluteFilePath();
}

enum Tag {
    T_BAND, T_CALL, T_COMMENT, T_CONTEST_ID, T_COUNTRY, T_FREQ, T_GRIDSQUARE, T_MODE, T_NAME, T_OPERATOR,
    T_QSL_RCVD, T_QSL_SENT, T_QSO_DATE, T_QTH, T_RST_RCVD, T_RST_SENT, T_RX_PWR, T_TRELK, T_STATE,
    T_STATION_CALLSIGN, T_TIME_OFF, T_TIME_ON, T_TX_PWR, TagCount
};

// Tag name and the Log_DB column it fills.
constexpr std::array<std::pair<const char*, Col>, TagCount> kTagMap{{
    {"BAND", BAND}, {"CALL", CALL}, {"COMMENT", COMMENT}, {"CONTEST_ID", CONTEST_ID}, {"COUNTRY", COUNTRY},
    {"FREQ", FREQ}, {"GRIDSQUARE", GRIDSQUARE}, {"MODE", MODE}, {"NAME", NAME}, {"OPERATOR", OPERATOR},
    {"QSL_RCVD", QSL_RCVD}, {"QSL_SENT", QSL_SENT}, {"QSO_DATE", QSO_DATE}, {"QTH", QTH},
    {"RST_RCVD", RST_RCVD}, {"RST_SENT", RST_SENT}, {"RX_PWR", RX_PWR}, {"TRELK", TRELK}, {"STATE", STATE},
    {"STATION_CALLSIGN", STATION_CALLSIGN}, {"TIME_OFF", TIME_OFF}, {"TIME_ON", TIME_ON}, {"TX_PWR", TX_PWR},
}};

int tagIndex(QByteArrayView name) {
    for (int t = 0; t < TagCount; ++t)
        if (name == kTagMap[t].first) return t;
    return -1;
}

// A power value: a number in its plain form (5.0 -> 5, 0100 -> 100), else as given.
QString powerValue(const QString& v) {
    // Digits without a sign or a leading zero are already in that form.
    bool plain = !v.isEmpty() && v.size() <= 15 && (v[0] != QLatin1Char('0') || v.size() == 1);
    for (qsizetype k = 0; plain && k < v.size(); ++k) plain = v[k] >= QLatin1Char('0') && v[k] <= QLatin1Char('9');
    if (plain) return v;
    if (!isNumeric(v)) return v;
    return QLocale::c().toString(QLocale::c().toDouble(v), 'f', QLocale::FloatingPointShortest);
}

// A frequency of up to nine whole digits (no leading zero but a lone "0") and
// at most six decimals in its stored six-decimal form without a round trip
// through a double, which gives the same text for so few digits. Nothing for
// any other text.
std::optional<QString> plainFreq(const QString& v) {
    const qsizetype point = v.indexOf(QLatin1Char('.'));
    const qsizetype whole = point < 0 ? v.size() : point;
    const qsizetype decimals = point < 0 ? 0 : v.size() - point - 1;
    if (whole < 1 || whole > 9 || (point >= 0 && (decimals < 1 || decimals > 6))) return std::nullopt;
    if (v[0] == QLatin1Char('0') && whole > 1) return std::nullopt;
    for (qsizetype k = 0; k < v.size(); ++k)
        if (k != point && (v[k] < QLatin1Char('0') || v[k] > QLatin1Char('9'))) return std::nullopt;
    if (decimals == 6) return v;
    QString out = v;
    out.reserve(whole + 7);
    if (point < 0) out += QLatin1Char('.');
    for (qsizetype k = decimals; k < 6; ++k) out += QLatin1Char('0');
    return out;
}

// Appends text in upper case: ASCII directly, anything else through the full rules.
void appendUpper(QByteArray& key, QByteArrayView text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) {
            key += QString::fromUtf8(text).toUpper().toUtf8();
            return;
        }
    for (const char c : text) key += c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// The duplicate test's key of a contact as UTF-8: date, start time, call and band
// (the last two in upper case), apart by a unit separator.
QByteArray duplicateKey(QByteArrayView date, QByteArrayView time, QByteArrayView call, QByteArrayView band) {
    QByteArray key;
    key.reserve(date.size() + time.size() + call.size() + band.size() + 3);
    key += date;
    key += '\x1f';
    key += time;
    key += '\x1f';
    appendUpper(key, call);
    key += '\x1f';
    appendUpper(key, band);
    return key;
}
QByteArray duplicateKey(const QString& date, const QString& time, const QString& call, const QString& band) {
    const QByteArray d = date.toUtf8(), t = time.toUtf8(), c = call.toUtf8(), b = band.toUtf8();
    return duplicateKey(QByteArrayView(d), QByteArrayView(t), QByteArrayView(c), QByteArrayView(b));
}

struct ReadState {
    bool stop = false;
    QString lastError;
    qsizetype errorRecord = 0;
    void fail(const QString& text, qsizetype record) {
        stop = true;
        lastError = text;
        errorRecord = record;
    }
};

// Applies the tag map to one record; false (with the error set) on a bad time.
bool buildRow(const adif::Reader& reader, const std::vector<adif::Field>& fields, const std::vector<int>& tagOfName,
              LogRow& row, QString& date, QString& time, QString& call, QString& givenBand, QString& freq,
              ReadState& state) {
    std::array<const adif::Field*, TagCount> values{};
    for (const adif::Field& f : fields) {
        const int t = tagOfName[static_cast<std::size_t>(f.nameId)];
        if (t >= 0) values[t] = &f;  // a tag given twice keeps its later value
    }
    for (int t = 0; t < TagCount; ++t) {
        if (!values[t]) continue;
        const QString v = QString::fromUtf8(reader.value(*values[t])).trimmed();
        const Col col = kTagMap[t].second;
        switch (t) {
        case T_BAND:
            givenBand = v.toUpper();
            row[col] = v.endsWith(QLatin1Char('M'), Qt::CaseInsensitive) ? v : v + QLatin1Char('M');
            break;
        case T_CALL:
            call = QString(v).replace(QLatin1Char('?'), QLatin1Char('0'));
            row[col] = call.toUpper();
            break;
        case T_FREQ:
            if (const std::optional<QString> plain = plainFreq(v)) {
                row[col] = *plain;
                freq = *plain;
            } else if (isNumeric(v)) {
                row[col] = membership::formatFreqStored(QLocale::c().toDouble(v));
                freq = *row[col];
            } else {
                row[col] = v;
            }
            break;
        case T_OPERATOR:
        case T_QSL_RCVD:
        case T_QSL_SENT: row[col] = v.toUpper(); break;
        case T_QSO_DATE:
            date = v;
            row[col] = v;
            break;
        case T_RX_PWR:
        case T_TX_PWR: row[col] = powerValue(v); break;
        case T_TIME_ON:
        case T_TIME_OFF: {
            QString stored;
            if (v.size() == 4) stored = v + QStringLiteral("00");
            else if (v.size() == 6) stored = v;
            else if (!v.isEmpty()) {
                state.fail(QStringLiteral("LoadLogFile: Invalid %1 Tag Value: ").arg(QLatin1String(kTagMap[t].first)) + v,
                           reader.recordNumber());
                break;
            }
            if (!stored.isEmpty()) row[col] = stored;
            if (t == T_TIME_ON) time = stored;
            break;
        }
        default: row[col] = v; break;
        }
    }
    return !state.stop;
}

void showReadError(const ReadState& state, const QString& fileName) {
    platform::Prompt p;
    p.text = state.lastError;
    if (state.errorRecord > 0) p.explanation = QStringLiteral("Record %1 of %2").arg(state.errorRecord).arg(fileName);
    p.buttons = {QStringLiteral("OK")};
    p.icon = platform::Icon::Stop;
    platform::ask(p);
}

// Records in which the reader noted a value (cut at the record's end, or kept
// whole across a mark that may end the record): the first of them, the value's
// tag, and how many.
struct NotedRecords {
    qsizetype first = 0;
    QByteArray tag;
    qsizetype count = 0;
    void note(const adif::Reader& reader, std::optional<int> name) {
        if (!name) return;
        if (count++ == 0) {
            first = reader.recordNumber();
            tag = reader.names()[static_cast<std::size_t>(*name)];
        }
    }
};

void showNotedRecords(const NotedRecords& records, const QString& text, const QString& fileName) {
    platform::Prompt p;
    p.text = text;
    p.explanation =
        QStringLiteral("Record %1 of %2, field %3").arg(records.first).arg(fileName, QString::fromLatin1(records.tag));
    if (records.count == 2) p.explanation += QStringLiteral(", and 1 more record");
    if (records.count > 2) p.explanation += QStringLiteral(", and %1 more records").arg(records.count - 1);
    p.buttons = {QStringLiteral("OK")};
    p.icon = platform::Icon::Caution;
    platform::ask(p);
}

void showReservedNameCaution() {
    platform::message(
        QStringLiteral("CAUTION: The log you have opened uses a Reserved Filename.\n\n"
                       "This Log File MAY be Over-written and replaced whenever the TRELK Brindlewatch "
                       "Restores a Log from a Backup File or detects an Abnormal Shutdown from the previous Run.\n\n"
                       "Please use the File Menu \"Save Log As...\" function to save the Log, with an appropriate "
                       "name, to your normal Logs Folder/Directory Immediately."),
        platform::Icon::Caution, QStringLiteral("Warning: Recovered Log File"));
}

// The rows already in the log, as the duplicate test compares them.
bool loadDuplicateKeys(QSet<QByteArray>& keys, ReadState& state) {
    const QString query = QStringLiteral(
        "SELECT Log_QSO_DATE, Log_TIME_ON, Log_CALL, Log_BAND FROM Log_DB WHERE Log_QSO_DATE IS NOT NULL "
        "AND Log_TIME_ON IS NOT NULL AND Log_CALL IS NOT NULL AND Log_BAND IS NOT NULL");
    sql::Statement stmt(Globals::G_Log_DB, query);
    int rc = SQLITE_ERROR;
    if (stmt.ok())
        while ((rc = stmt.step()) == SQLITE_ROW)
            keys.insert(duplicateKey(stmt.utf8(0), stmt.utf8(1), stmt.utf8(2), stmt.utf8(3)));
    if (rc != SQLITE_DONE) {
        state.fail(QStringLiteral("LoadLogFile - DB SQL Select Error: ") + sql::errorMessage(Globals::G_Log_DB) +
                       QStringLiteral("\n\n") + query,
                   0);
        return false;
    }
    return true;
}

// On an empty Log_DB: switches the connection's disk syncs off and gives the
// setting to restore; nothing when the log already holds rows.
std::optional<qint64> relaxDurabilityForFill() {
    sql::Statement rows(Globals::G_Log_DB, QStringLiteral("SELECT EXISTS (SELECT 1 FROM Log_DB)"));
    if (!rows.ok() || rows.step() != SQLITE_ROW || rows.integer(0) != 0) return std::nullopt;
    sql::Statement current(Globals::G_Log_DB, QStringLiteral("PRAGMA synchronous"));
    if (!current.ok() || current.step() != SQLITE_ROW) return std::nullopt;
    const qint64 previous = current.integer(0);
    if (!sql::exec(Globals::G_Log_DB, QStringLiteral("PRAGMA synchronous = OFF"))) return std::nullopt;
    return previous;
}

bool hasLogIndex() {
    sql::Statement index(Globals::G_Log_DB,
                         QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'Log_Index'"));
    return index.ok() && index.step() == SQLITE_ROW;
}

// A log refused at its header must not stay open under the refused file's name.
void dropRefusedLog(const QString& path) {
    using namespace Globals;
    if (!samePath(path, G_Log_File_Name)) return;
    sql::Statement count(G_Log_DB, QStringLiteral("SELECT COUNT(*) FROM Log_DB"));
    if (!count.ok() || count.step() != SQLITE_ROW || count.integer(0) != 0) return;
    waitForBackup();
    closeLogDatabaseHandle();
    deleteDatabaseFiles(G_Log_DB_File);
    G_Log_File.clear();
    G_Log_File_Name.clear();
}
}  // namespace

void markPartlyReadFile(const QString& path) { partlyRead().insert(canonicalKey(path)); }
bool isPartlyReadFile(const QString& path) { return partlyRead().contains(canonicalKey(path)); }
void forgetPartlyReadFile(const QString& path) { partlyRead().remove(canonicalKey(path)); }
void clearPartlyReadFiles() { partlyRead().clear(); }

}  // namespace logstore

namespace Globals {

void LoadLogFile(const QString& file, bool checkDuplicates) {
    using namespace logstore;
    if (!G_Log_DB) return;
    const QString path = localPathOf(file);
    adif::FileText text;
    if (path.isEmpty() || !QFileInfo(path).isFile() || !text.read(path)) {
        platform::message(QStringLiteral("Globals.LoadLogFile: ADIF log file failed to open !!!"));
        return;
    }
    const QString displayName = QFileInfo(path).fileName();
    adif::Reader reader(text);
    if (!reader.headerOk()) {
        platform::message(QStringLiteral("LoadLogFile: Invalid ADIF File format - No End-of-Header <EOH> Tag found"));
        if (!checkDuplicates) dropRefusedLog(path);
        return;
    }

    ReadState state;
    // Filling an empty working database from a file that stays on disk cannot
    // lose a contact in a crash (the file is simply read again), so that fill
    // skips the waits for the disk; a merge adds to unsaved work and keeps them.
    const std::optional<qint64> relaxedSync = checkDuplicates ? std::nullopt : relaxDurabilityForFill();
    if (!sql::exec(G_Log_DB, QStringLiteral("BEGIN TRANSACTION"))) {
        state.fail(QStringLiteral("LoadLogFile: Log DB Error: ") + sql::errorMessage(G_Log_DB), 0);
    }
    QSet<QByteArray> existing;
    if (!state.stop && checkDuplicates) loadDuplicateKeys(existing, state);
    // An empty log's index is built once after the fill, in the same transaction,
    // instead of growing row by row.
    const bool indexDeferred = !state.stop && relaxedSync && hasLogIndex() &&
                               sql::exec(G_Log_DB, QStringLiteral("DROP INDEX Log_Index"));

    std::vector<int> tagOfName;
    std::vector<adif::Field> fields;
    RowInserter inserter(G_Log_DB);
    NotedRecords cuts, uncertain;
    while (!state.stop && reader.next(fields)) {
        cuts.note(reader, reader.valueCut());
        uncertain.note(reader, reader.valueUncertain());
        // Tag names met for the first time get their column here.
        for (std::size_t k = tagOfName.size(); k < reader.names().size(); ++k)
            tagOfName.push_back(tagIndex(reader.names()[k]));
        LogRow row;
        QString date, time, call, givenBand, freq;
        if (!buildRow(reader, fields, tagOfName, row, date, time, call, givenBand, freq, state)) break;
        if (givenBand.isEmpty()) row[BAND] = BandFromFreq(freq);

        if (checkDuplicates) {
            if (existing.contains(duplicateKey(date, time, call, row[BAND].value_or(QString())))) continue;
        }
        row.key = G_Log_DB_DB_Key++;
        if (!inserter.insert(row)) {
            state.fail(QStringLiteral("LoadLogFile: Log DB Error: ") + inserter.errorMessage(), reader.recordNumber());
            break;
        }
        if (checkDuplicates && row[QSO_DATE] && row[TIME_ON] && row[CALL] && row[BAND])
            existing.insert(duplicateKey(*row[QSO_DATE], *row[TIME_ON], *row[CALL], *row[BAND]));
    }
    // A record started after the last complete one is a contact this read could
    // not take: the file counts as partly read, as after a stop.
    if (!state.stop && reader.unreadTail())
        state.fail(QStringLiteral("LoadLogFile: Incomplete Last Record - the text after the last complete record "
                                  "was not read"),
                   reader.recordNumber() + 1);

    if (indexDeferred && !sql::exec(G_Log_DB, kCreateIndexSql) && !state.stop)
        state.fail(QStringLiteral("LoadLogFile: Log DB Error: ") + sql::errorMessage(G_Log_DB), 0);
    if (sqlite3_get_autocommit(G_Log_DB) == 0 && !sql::exec(G_Log_DB, QStringLiteral("COMMIT"))) {
        state.fail(QStringLiteral("LoadLogFile: Log DB Error: ") + sql::errorMessage(G_Log_DB), 0);
        sql::exec(G_Log_DB, QStringLiteral("ROLLBACK"));
    }
    if (relaxedSync) sql::exec(G_Log_DB, QStringLiteral("PRAGMA synchronous = %1").arg(*relaxedSync));
    BackupLogDB();
    Q_EMIT LogStore::instance().logLoaded();
    if (state.stop || cuts.count > 0 || uncertain.count > 0) markPartlyReadFile(path);
    if (state.stop) showReadError(state, displayName);
    if (cuts.count > 0)
        showNotedRecords(cuts,
                         QStringLiteral("LoadLogFile: Field Cut Short - a field's length ran past the end of its "
                                        "record, so its value was cut at the record's end"),
                         displayName);
    if (uncertain.count > 0)
        showNotedRecords(uncertain,
                         QStringLiteral("LoadLogFile: Uncertain Record End - a field's value holds the end-of-record "
                                        "mark \"<EOR>\" and may join two records; the value was kept whole"),
                         displayName);
    if (displayName.compare(QLatin1String("Recovered-Log.adi"), Qt::CaseInsensitive) == 0) showReservedNameCaution();
}

}  // namespace Globals
