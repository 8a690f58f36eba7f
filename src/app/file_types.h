// The five kinds of file the program's open and save dialogs offer. Linux keeps
// no file-type registry, so the records stay data and give the dialogs' filters.
#pragma once

#include <QString>

struct FileType {
    QString name;
    QString extensions;  // one extension with its leading dot
    QString typeCode;
    QString creatorCode;
    QString mimeType;
    bool imported = true;
    QString conformsTo;
    QString identifier;

    // The dialog filter text, e.g. "ADIF (*.adi)".
    QString Filter() const;
};

namespace FileTypes {

// Creates the five records once at start-up; later calls change nothing.
void _Initialize();

// Each returns the one shared record of its type; nullptr before _Initialize.
const FileType* Text();
const FileType* ADIF();
const FileType* CSV();
const FileType* RSD();
const FileType* ADIFexport();

// The filter of a type, or the empty text (no filter) before _Initialize.
QString FilterOf(const FileType* type);

}  // namespace FileTypes
