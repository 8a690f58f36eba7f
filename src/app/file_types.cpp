// File-type records and their dialog filters.
#include "app/file_types.h"

#include <array>
#include <memory>

// Builds the filter from the record's name and its single extension, so the RSD record gives "RSD
// (*.rsd)" and the dialog matches only that one suffix.
QString FileType::Filter() const {
    return QStringLiteral("%1 (*%2)").arg(name, extensions);
}

namespace FileTypes {
namespace {

// Shared conformance list: the import ADIF record appends it after its own identifier, and the
// export ADIF record uses it alone.
const QString kPlainText = QStringLiteral(
    "com.apple.traditional-mac-plain-text,public.text,public.data,public.content,public.plain-text");
const QString kAdifIdentifier = QStringLiteral("org.trelk.brindlewatch.adif");
const QString kDatabaseIdentifier = QStringLiteral("org.sqlite.sqlite3");

enum Index { kText, kAdif, kCsv, kRsd, kAdifExport, kCount };

// The records sit in a function-local static array, so the array exists on first use whatever the
// order of static start-up. Each slot stays null until _Initialize fills it, which is why the
// getters return nullptr before then.
std::array<std::unique_ptr<FileType>, kCount>& records() {
    static std::array<std::unique_ptr<FileType>, kCount> r;
    return r;
}

const FileType* record(Index i) { return records()[i].get(); }

}  // namespace

// The filled kText slot is the guard. A second call returns before any record is replaced, so
// pointers handed out earlier stay valid.
void _Initialize() {
    auto& r = records();
    if (r[kText]) return;
    r[kText] = std::make_unique<FileType>(FileType{QStringLiteral("Text"), QStringLiteral(".txt"),
        QStringLiteral("TEXT"), QStringLiteral("????"), QString(), true, QStringLiteral("public.txt"),
        QStringLiteral("public.text")});
    r[kAdif] = std::make_unique<FileType>(FileType{QStringLiteral("ADIF"), QStringLiteral(".adi"),
        QStringLiteral("ADIF"), QStringLiteral("????"), QString(), true,
        kAdifIdentifier + QLatin1Char(',') + kPlainText, QString()});
    r[kCsv] = std::make_unique<FileType>(FileType{QStringLiteral("CSV"), QStringLiteral(".csv"),
        QStringLiteral("TEXT"), QStringLiteral("????"), QString(), true, QStringLiteral("public.txt"),
        QStringLiteral("public.text")});
    r[kRsd] = std::make_unique<FileType>(FileType{QStringLiteral("RSD"), QStringLiteral(".rsd"),
        QStringLiteral("RSD"), QStringLiteral("????"), QString(), true,
        QStringLiteral("public.item,public.database,public.data,") + kDatabaseIdentifier, kDatabaseIdentifier});
    // This export record has the same name and extension as the import ADIF record, so both give
    // the same filter text. It differs in imported being false, an empty creator code, and
    // conformance and identifier taken the other way round.
    r[kAdifExport] = std::make_unique<FileType>(FileType{QStringLiteral("ADIF"), QStringLiteral(".adi"),
        QStringLiteral("ADIF"), QString(), QString(), false, kPlainText, kAdifIdentifier});
}

const FileType* Text() { return record(kText); }
const FileType* ADIF() { return record(kAdif); }
const FileType* CSV() { return record(kCsv); }
const FileType* RSD() { return record(kRsd); }
const FileType* ADIFexport() { return record(kAdifExport); }

// A null type gives an empty filter rather than a crash, so a dialog built before _Initialize
// simply shows no filter.
QString FilterOf(const FileType* type) { return type ? type->Filter() : QString(); }

}  // namespace FileTypes
