// Station notes files: the "Notes" folder, the name of a station's file (member
// number, else the call or its longest "/" part), the move of a call-named file
// to the number-named one, and reading and writing the text. No windows here.
#pragma once

#include <QString>

namespace tools::notes {

// "Notes" in the data folder (not created).
QString notesFolderPath();
// Creates the folder when nothing has its name; false when something that is
// not a folder holds the name or the folder cannot be made.
bool ensureNotesFolder();

// The handed-over member number as the notes use it: the number its text begins
// with, written back plainly; "NONE", "", "0" give "" and "07" gives "7".
QString normaliseMemberNumber(const QString& text);

// Whether "<name>.txt" is a single file name inside the notes folder: no "/",
// "\", NUL or other control characters, and not too long for a file name.
bool isSafeStationName(const QString& name);

struct Choice {
    bool ok = false;          // false: no file (see folderBlocked / message)
    bool folderBlocked = false;  // something that is no folder holds "Notes": close silently
    QString callsign;         // the call as handed over, or its longest "/" part
    QString memberNumber;     // the station's member number, or ""
    QString filePath;         // the station notes file (need not exist)
    QString moveNote;         // why a call-named file was left in place, or ""
};

// The file choice made when the notes window opens, including the move of a
// file named after the whole call to the member-number name.
Choice chooseNotesFile(const QString& handedCall, const QString& handedNumber);

// The two names the entry window's notes check tests (full paths; "" for a name
// that cannot be formed). Nothing is moved or created here.
struct StationFiles {
    QString byNumber;
    QString byCall;
};
StationFiles stationFiles(const QString& call, const QString& memberNumber);
// Whether a notes file exists for the station (either name).
bool notesFileExists(const QString& call, const QString& memberNumber);

// How a notes file ends its lines. The text in the window always has "\n"; a save
// writes the line ends the file had (those of its first line end), a new file the
// platform's own.
enum class LineEnds { Lf, CrLf, Cr };
LineEnds platformLineEnds();

// Whole-file read and an atomic whole-file write; false (with the reason) on failure.
// The read gives the text with "\n" line ends and the file's own in `ends`.
bool readNotes(const QString& path, QString* text, LineEnds* ends, QString* error);
bool writeNotes(const QString& path, const QString& text, LineEnds ends, QString* error);

}  // namespace tools::notes
