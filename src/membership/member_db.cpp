// Building, replacing and opening the membership database.
#include "membership/member_db.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <filesystem>

#include "app/globals.h"
#include "membership/membership_data.h"
#include "platform/clock.h"
#include "platform/prompts.h"

namespace membership {

namespace {

const QString kEol = QStringLiteral("\n");

QString dbError(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

QString dataFile(const QString& name) { return QDir(Globals::G_App_Parent).filePath(name); }

// "##,##0": thousands grouped, at least one digit.
QString groupedNumber(std::int64_t n) {
    QLocale loc;
    loc.setNumberOptions(QLocale::DefaultNumberOptions);
    return loc.toString(qlonglong(n));
}

// Only this program reads the membership file (a second copy of it cannot run),
// so the connection keeps its file lock instead of taking it for every lookup.
void keepLocked(sqlite3* db) { exec(db, "PRAGMA locking_mode = EXCLUSIVE"); }

// The number index, and the call index that serves the lookups by call (they
// compare UPPER(Mbr_Call)).
bool createIndexes(sqlite3* db) {
    return exec(db, "CREATE INDEX Mbr_Index ON TRELKData_DB ( Mbr_TRELK )") &&
           exec(db, "CREATE INDEX Mbr_Call_Index ON TRELKData_DB ( UPPER(Mbr_Call) )");
}

void dropIndexes(sqlite3* db) {
    exec(db, "DROP INDEX IF EXISTS Mbr_Index");
    exec(db, "DROP INDEX IF EXISTS Mbr_Call_Index");
}

void closeMemberDb() {
    if (Globals::G_TRELKData_DB) sqlite3_close_v2(Globals::G_TRELKData_DB);
    Globals::G_TRELKData_DB = nullptr;
}

void showMemberCount(const QString& text) { Q_EMIT MembershipData::instance().memberCountChanged(text); }

// The bytes must outlive the statement's next step.
bool bindText(sqlite3_stmt* st, int index, const QByteArray& utf8) {
    return sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC) == SQLITE_OK;
}

}  // namespace

std::optional<MemberLine> parseMemberLine(const QString& raw) {
    // Runs of blanks become one blank; only the blank separates fields.
    QString line;
    line.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u' ' && i + 1 < raw.size() && raw[i + 1] == u' ') continue;
        line.append(raw[i]);
    }
    line = line.trimmed();
    if (line.isEmpty()) return std::nullopt;
    QStringList fields = line.split(u' ');
    for (QString& field : fields) field = field.trimmed();
    if (fields.size() > 4) {
        // A name written as several words: everything between the number and the
        // last two fields (call and SPC). A word that was only other white space
        // leaves no second blank in the name.
        QStringList words = fields.mid(1, fields.size() - 3);
        words.removeAll(QString());
        fields = {fields.first(), words.join(u' '), fields[fields.size() - 2], fields.last()};
    }
    while (fields.size() < 4) fields.append(QString());
    return MemberLine{fields[0], fields[1], fields[2].toUpper(), fields[3]};
}

std::vector<MemberLine> parseMemberData(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    std::vector<MemberLine> out;
    for (QStringView line : QStringView(text).split(u'\n'))
        if (auto m = parseMemberLine(line.toString())) out.push_back(std::move(*m));
    return out;
}

std::int64_t maxMemberNumber(sqlite3* db) {
    if (!db) return 0;
    sqlite3_stmt* st = nullptr;
    std::int64_t max = 0;
    // Only whole numbers count: a member "number" written with letters stays text.
    if (sqlite3_prepare_v2(db, "SELECT MAX(Mbr_TRELK) FROM TRELKData_DB WHERE typeof(Mbr_TRELK) = 'integer'", -1,
                           &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
        max = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return max;
}

bool hasMemberTable(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'TRELKData_DB'", -1, &st,
                           nullptr) == SQLITE_OK)
        found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

}  // namespace membership

namespace Globals {

using membership::kEol;

bool Initialize_TRELKData_DB(const QString& path, sqlite3** db) {
    *db = nullptr;
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        platform::message(QStringLiteral("Globals.Initialize_TRELKData_DB - Database File Creation Error: ") + kEol +
                          kEol + file.errorString());
        return false;
    }
    file.close();
    sqlite3* conn = nullptr;
    // Only the rebuild uses this connection, on one thread.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        platform::message(QStringLiteral("Globals.Initialize_TRELKData_DB - Failed to Connect to DB: ") + kEol + kEol +
                          membership::dbError(conn));
        sqlite3_close_v2(conn);
        QFile::remove(path);
        return false;
    }
    // The file is new and is thrown away on any failure, so it needs no rollback
    // journal; a large cache keeps one big transaction from spilling to disk.
    membership::exec(conn, "PRAGMA journal_mode = OFF");
    membership::exec(conn, "PRAGMA cache_size = -32000");
    if (!membership::exec(conn, "BEGIN TRANSACTION") ||
        !membership::exec(conn,
                          "CREATE TABLE TRELKData_DB ( Mbr_TRELK Int, Mbr_Call VarChar, Mbr_Name VarChar, "
                          "Mbr_QTH VarChar, Mbr_SPC VarChar )") ||
        !membership::createIndexes(conn)) {
        platform::message(QStringLiteral("Globals.Initialize_TRELKData_DB - Database File Creation Error: ") + kEol +
                          kEol + membership::dbError(conn));
        sqlite3_close_v2(conn);
        QFile::remove(path);
        return false;
    }
    *db = conn;
    return true;
}

bool LoadMbrDB_From_Dat_File() {
    const QString finalPath = membership::dataFile(G_TRELKData_DB_FileName);
    const QString newPath = finalPath + QStringLiteral(".new");

    // The whole member file is read, and closed, before the database is touched.
    std::vector<membership::MemberLine> members;
    QFile dat(membership::dataFile(G_Mbr_DAT_FileName));
    if (!dat.exists()) {
        platform::message(QStringLiteral("Globals.LoadMbrDB_From_Dat_File: ") + G_Mbr_DAT_FileName +
                          QStringLiteral(" file failed to load !!!"));
    } else if (!dat.open(QIODevice::ReadOnly)) {
        platform::message(QStringLiteral("Globals.LoadMbrDB_From_Dat_File: ") + G_Mbr_DAT_FileName +
                          QStringLiteral(" file failed to load !!!") + kEol + kEol + dat.errorString());
        return false;
    } else {
        members = membership::parseMemberData(dat.readAll());
        dat.close();
    }

    sqlite3* db = nullptr;
    if (!Initialize_TRELKData_DB(newPath, &db)) return false;

    auto discard = [&](const QString& text) {
        platform::message(text);
        sqlite3_close_v2(db);
        QFile::remove(newPath);
        return false;
    };

    // Indexes built once over the whole table cost less than kept up row by row.
    membership::dropIndexes(db);
    sqlite3_stmt* ins = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO TRELKData_DB ( Mbr_TRELK, Mbr_Call, Mbr_Name, Mbr_QTH, Mbr_SPC ) "
                           "VALUES ( ?1, ?2, ?3, '', ?4 )",
                           -1, &ins, nullptr) != SQLITE_OK)
        return discard(QStringLiteral("Globals.LoadMbrDB_From_Dat_File: Insert Recod Error: ") + kEol + kEol +
                       membership::dbError(db));
    int failed = 0;
    QString firstError;
    for (const auto& m : members) {
        sqlite3_reset(ins);
        const QByteArray number = m.number.toUtf8(), call = m.call.toUtf8(), name = m.name.toUtf8(),
                         spc = m.spc.toUtf8();
        const bool ok = membership::bindText(ins, 1, number) && membership::bindText(ins, 2, call) &&
                        membership::bindText(ins, 3, name) && membership::bindText(ins, 4, spc) &&
                        sqlite3_step(ins) == SQLITE_DONE;
        if (!ok) {
            if (failed++ == 0) firstError = membership::dbError(db);
        }
    }
    sqlite3_finalize(ins);
    if (!membership::createIndexes(db))
        return discard(QStringLiteral("Globals.Initialize_TRELKData_DB - Database File Creation Error: ") + kEol +
                       kEol + membership::dbError(db));
    if (failed > 0)
        platform::message(QStringLiteral("Globals.LoadMbrDB_From_Dat_File: Insert Recod Error: ") + kEol + kEol +
                          firstError + kEol + kEol + QString::number(failed) + QStringLiteral(" of ") +
                          QString::number(members.size()) + QStringLiteral(" member lines were not loaded."));
    if (!membership::exec(db, "COMMIT"))
        return discard(QStringLiteral("Globals.LoadMbrDB_From_Dat_File: Commit Error: ") + kEol + kEol +
                       membership::dbError(db));
    sqlite3_close_v2(db);

    // Only a complete new database replaces the old one.
    membership::closeMemberDb();
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(newPath).toStdString(), QFile::encodeName(finalPath).toStdString(), ec);
    if (ec) {
        QFile::remove(newPath);
        platform::message(QStringLiteral("Globals.Initialize_TRELKData_DB - Database File Creation Error: ") + kEol +
                          kEol + QString::fromStdString(ec.message()));
        // The old file is still in place: keep using it.
        if (QFile::exists(finalPath) &&
            sqlite3_open_v2(QFile::encodeName(finalPath).constData(), &G_TRELKData_DB, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            membership::closeMemberDb();
        return false;
    }
    if (sqlite3_open_v2(QFile::encodeName(finalPath).constData(), &G_TRELKData_DB, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        platform::message(QStringLiteral("Globals.Initialize_TRELKData_DB - Failed to Connect to DB: ") + kEol + kEol +
                          membership::dbError(G_TRELKData_DB));
        membership::closeMemberDb();
        return false;
    }
    membership::keepLocked(G_TRELKData_DB);
    G_Max_Mbr_Nr = membership::maxMemberNumber(G_TRELKData_DB);
    membership::showMemberCount(QStringLiteral("Max Mbr in DB: ") + membership::groupedNumber(G_Max_Mbr_Nr) +
                                QStringLiteral("  (Click to Update)"));
    return true;
}

bool ConnectToTRELKDataDB() {
    const QDateTime now = platform::nowAtOffset(0);
    const QString path = membership::dataFile(G_TRELKData_DB_FileName);
    if (!QFileInfo::exists(path)) return false;

    membership::closeMemberDb();
    sqlite3* db = nullptr;
    const bool opened =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    // A file that is no database only shows when it is first read.
    sqlite3_stmt* probe = nullptr;
    const bool readable =
        opened && sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr) == SQLITE_OK &&
        sqlite3_step(probe) == SQLITE_ROW;
    sqlite3_finalize(probe);
    if (!readable) {
        platform::message(QStringLiteral("Globals.ConnectToTRELKDataDB - Failed to Connect to Membership DB: ") +
                          kEol + membership::dbError(db));
        sqlite3_close_v2(db);
        return false;
    }
    // Without its table the file holds no membership data.
    if (!membership::hasMemberTable(db)) {
        sqlite3_close_v2(db);
        return false;
    }
    membership::keepLocked(db);
    G_TRELKData_DB = db;
    G_Max_Mbr_Nr = membership::maxMemberNumber(db);
    membership::showMemberCount(QStringLiteral("Max Mbr Nr in DB: ") + membership::groupedNumber(G_Max_Mbr_Nr) +
                                QStringLiteral("  (Click to Update)"));

    if (G_Mbr_File_Reminder > 0) {
        const QDateTime modified = QFileInfo(path).lastModified();
        if (modified.isValid()) {
            const qint64 age = modified.secsTo(now);
            if (age > G_Mbr_File_Reminder * 86400)
                platform::message(QStringLiteral("Note: Membership records are ") +
                                  QString::number(qRound64(double(age) / 86400.0)) + QStringLiteral(" days old."));
        }
    }
    return true;
}

}  // namespace Globals
