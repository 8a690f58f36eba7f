// The ADIF tokenizer: a file's bytes as UTF-8 text, and the record reader that
// follows the declared length of every value.
#include "logstore/adif_tokenizer.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "logstore/adif_format.h"
#include "platform/memory.h"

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

// The header of a file in the program's own layout: where its records start,
// and how many it counts. Nothing when the text does not open with that header.
struct OwnHeader {
    qsizetype records = 0;
    qsizetype count = 0;
};

std::optional<OwnHeader> ownHeader(QByteArrayView text) {
    const auto firstLine = [text](const char* line) {
        const QByteArrayView l(line);
        return text.startsWith(l) && text.size() > l.size() && text[l.size()] == '\n' ? l.size() + 1 : 0;
    };
    qsizetype p = std::max(firstLine(kLogFirstLine), firstLine(kSelectedRowsFirstLine));
    if (p == 0) return std::nullopt;
    OwnHeader header;
    for (const char* start : kHeaderLines) {
        const QByteArrayView line(start);
        if (!text.sliced(p).startsWith(line)) return std::nullopt;
        const qsizetype value = p + line.size();
        qsizetype end;
        if (line == "Log Filename: ") {
            // A path may hold line ends: it runs to the empty lines around "<EOH>".
            end = text.indexOf("\n\n<EOH>\n\n", value);
        } else {
            end = text.indexOf('\n', value);
            if (!line.endsWith(": ") && end != value) return std::nullopt;  // a line of its own
        }
        if (end < 0) return std::nullopt;
        if (line == "Record Count: ") {
            const std::optional<qsizetype> count = declaredLength(text.sliced(value, end - value));
            if (!count) return std::nullopt;
            header.count = *count;
        }
        p = end + 1;
    }
    header.records = p;
    return header;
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
    const std::optional<OwnHeader> own = ownHeader(text_);
    if (!own) return;
    statedCount_ = own->count;
    // The program writes UTF-8 only: a file with bytes of another encoding has
    // been changed by something else.
    if (latin1Text_ || latin1_) return;
    layout_ = Layout::Maybe;
    ownStart_ = own->records;
}

bool Reader::next(std::vector<Field>& fields) {
    fields.clear();
    cutName_ = -1;
    uncertainName_ = -1;
    if (!headerOk_) return false;
    if (layout_ == Layout::Maybe) {
        layout_ = ownRecords() ? Layout::Own : Layout::Other;
        if (layout_ == Layout::Own) pos_ = recordEnd_ = ownStart_;
    }
    if (layout_ == Layout::Own) {
        // The records were all checked before the first: this stops only at the end.
        if (pos_ >= text_.size() || !ownRecord(pos_, &fields)) {
            fields.clear();
            pos_ = text_.size();
            return false;
        }
        ++recordNumber_;
        ++part_;
        recordEnd_ = pos_;
        return true;
    }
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

bool Reader::ownRecords() {
    qsizetype p = ownStart_, records = 0;
    while (p < text_.size()) {
        if (!ownRecord(p, nullptr)) return false;
        ++records;
    }
    return records == *statedCount_;
}

bool Reader::ownRecord(qsizetype& p, std::vector<Field>* fields) {
    const char* s = text_.data();
    const qsizetype n = text_.size();
    int order = -1;  // the written tags come in their order, each once at most
    while (n - p < 7 || std::memcmp(s + p, "<EOR>\n\n", 7) != 0) {
        // "<TAG:count>value" and the line end.
        if (p >= n || s[p] != '<') return false;
        const qsizetype colon = p + 1 + text_.sliced(p + 1, std::min<qsizetype>(n - p - 1, 18)).indexOf(':');
        if (colon <= p + 1) return false;
        const QByteArrayView name = text_.sliced(p + 1, colon - p - 1);
        order = writtenTagAfter(name, order);
        if (order < 0) return false;
        qsizetype close = colon + 1;
        while (close < n && s[close] >= '0' && s[close] <= '9') ++close;
        // No value is written empty, nor a count with a leading zero.
        if (close >= n || s[close] != '>' || close == colon + 1 || s[colon + 1] == '0') return false;
        const qsizetype start = close + 1;
        const qsizetype count = *declaredLength(text_.sliced(colon + 1, close - colon - 1));
        const std::optional<qsizetype> end = ownValueEnd(start, count);
        if (!end || *end >= n || s[*end] != '\n') return false;
        if (fields) fields->push_back({internName(name), start, *end - start});
        p = *end + 1;
    }
    p += 7;
    return true;
}

std::optional<qsizetype> Reader::ownValueEnd(qsizetype from, qsizetype count) const {
    const auto* s = reinterpret_cast<const unsigned char*>(text_.data());
    const qsizetype n = text_.size();
    // Mostly ASCII: one byte a character as far as that holds.
    const qsizetype ascii = firstNonAscii(text_.sliced(from, std::min(count, n - from)));
    qsizetype end = from + ascii;
    for (count -= ascii; count > 0 && end < n; --count)
        end += s[end] < 0x80 ? 1 : s[end] >= 0xF0 ? 4 : s[end] >= 0xE0 ? 3 : 2;
    if (count > 0 || end > n) return std::nullopt;
    return end;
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
    // A length that ends just past its record's "<EOR>" (blanks aside) looks
    // like this too, and so does a value that is only that mark. The fields up
    // to the next mark tell: a tag the record already holds starts another
    // record, so the value ends at its last mark; other fields leave both
    // readings open. A value that keeps a mark with no mark after it would
    // leave its record unfinished, so it ends at its last mark too.
    const qsizetype markEnd = shapeOf(chars.lastMark).close + 1;
    bool justPast = true;
    for (qsizetype k = markEnd; k < chars.end && justPast; ++k) justPast = blank(text_[k]);
    switch (recordAfter(std::max(chars.end, markEnd))) {
    case After::Nothing: return chars.end;
    case After::Fields:
        if (justPast) ending = Ending::Uncertain;
        return chars.end;
    case After::NoEnd:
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
