// Naming, moving, reading and writing of station notes files.
#include "ui/tools/notes_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/globals.h"
#include "logstore/logdb.h"
#include "membership/member_lookup.h"
#include "platform/save_file.h"

namespace tools::notes {

QString notesFolderPath() { return QDir(Globals::G_App_Parent).filePath(QStringLiteral("Notes")); }

bool ensureNotesFolder() {
    // Without a data folder path, no notes folder can be named.
    if (Globals::G_App_Parent.isEmpty()) return false;
    const QFileInfo info(notesFolderPath());
    // mkpath also creates any missing parent folders; a name that already exists must be a folder.
    if (!info.exists()) return QDir().mkpath(notesFolderPath());
    return info.isDir();
}

QString normaliseMemberNumber(const QString& text) {
    const qint64 n = logstore::leadingWholeNumber(text);
    // A result of 0 gives the empty text, meaning no member number.
    return n != 0 ? QString::number(n) : QString();
}

bool isSafeStationName(const QString& name) {
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    // The 255 counts the UTF-8 bytes of the whole name with ".txt": a 251-byte name passes and a
    // 252-byte one does not.
    return (name + QStringLiteral(".txt")).toUtf8().size() <= 255;
}

namespace {
QString fileFor(const QString& stationName) {
    // An unsafe name gives an empty path, which the callers treat as no file.
    return isSafeStationName(stationName) ? QDir(notesFolderPath()).filePath(stationName + QStringLiteral(".txt"))
                                          : QString();
}
}  // namespace

Choice chooseNotesFile(const QString& handedCall, const QString& handedNumber) {
    Choice c;
    if (!ensureNotesFolder()) {
        c.folderBlocked = true;
        return c;
    }
    c.callsign = handedCall;
    c.memberNumber = Globals::GetTRELKFromCall(c.callsign, normaliseMemberNumber(handedNumber));
    if (!c.memberNumber.isEmpty()) {
        c.filePath = fileFor(c.memberNumber);
        // Only a file named after the whole call, and only when that call is one
        // file name (a "/" is no folder separator), is moved to the number name.
        const QString callFile = c.callsign.contains(QLatin1Char('/')) ? QString() : fileFor(c.callsign);
        // The move happens only when both names could be formed, they differ, and the call-named
        // file is a regular file.
        if (!c.filePath.isEmpty() && !callFile.isEmpty() && callFile != c.filePath && QFileInfo(callFile).isFile()) {
            // The file is copied before it is removed, so a failed copy leaves the call-named file
            // in place, and an existing number-named file is never overwritten; moveNote records
            // the step that stopped the move.
            if (QFileInfo::exists(c.filePath))
                c.moveNote = QStringLiteral("both files kept: the number-named file exists already");
            else if (!QFile::copy(callFile, c.filePath))
                c.moveNote = QStringLiteral("the copy could not be made");
            else if (!QFile::remove(callFile))
                c.moveNote = QStringLiteral("the call-named file could not be removed");
        }
    } else {
        // With no member number, a call that contains "/" is replaced by ParseCall's result before
        // the file is named.
        if (c.callsign.contains(QLatin1Char('/'))) c.callsign = Globals::ParseCall(c.callsign);
        c.filePath = fileFor(c.callsign);
    }
    // ok is false when the chosen name was unsafe and filePath is therefore empty.
    c.ok = !c.filePath.isEmpty();
    return c;
}

StationFiles stationFiles(const QString& call, const QString& memberNumber) {
    StationFiles f;
    const QString number = Globals::GetTRELKFromCall(call, normaliseMemberNumber(memberNumber));
    // byNumber is formed only when a number is found; otherwise it stays empty.
    if (!number.isEmpty()) f.byNumber = fileFor(number);
    // No call (or one of bare "/"s) names no station: ".txt" is nobody's file.
    const QString byCall = call.contains(QLatin1Char('/')) ? Globals::ParseCall(call) : call;
    if (!byCall.isEmpty()) f.byCall = fileFor(byCall);
    return f;
}

bool notesFileExists(const QString& call, const QString& memberNumber) {
    const StationFiles f = stationFiles(call, memberNumber);
    // Only regular files count, and an empty name is skipped rather than tested.
    return (!f.byNumber.isEmpty() && QFileInfo(f.byNumber).isFile()) || (!f.byCall.isEmpty() && QFileInfo(f.byCall).isFile());
}

LineEnds platformLineEnds() {
#ifdef Q_OS_WIN
    return LineEnds::CrLf;
#else
    return LineEnds::Lf;
#endif
}

// text must not be null; ends and error may be null when the caller does not want them.
bool readNotes(const QString& path, QString* text, LineEnds* ends, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    QString read = QString::fromUtf8(f.readAll());
    if (ends) {
        qsizetype at = 0;
        while (at < read.size() && read.at(at) != u'\r' && read.at(at) != u'\n') ++at;
        if (at == read.size()) *ends = platformLineEnds();
        else if (read.at(at) == u'\n') *ends = LineEnds::Lf;
        else *ends = at + 1 < read.size() && read.at(at + 1) == u'\n' ? LineEnds::CrLf : LineEnds::Cr;
    }
    // CRLF pairs are replaced before lone CRs, because the other order would turn each CRLF into
    // two line breaks.
    read.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    read.replace(u'\r', u'\n');
    *text = read;
    return true;
}

bool writeNotes(const QString& path, const QString& text, LineEnds ends, QString* error) {
    QString out = text;
    // Lf text is written unchanged; otherwise each "\n" becomes the file's own line end, so
    // reading and then writing a file keeps its line ends.
    if (ends != LineEnds::Lf) out.replace(u'\n', ends == LineEnds::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\r"));
    return platform::writeWholeFile(path, out.toUtf8(), error) == platform::WriteOutcome::Written;
}

}  // namespace tools::notes
