// The previous-contacts query: earlier contacts with a station in the working
// database, newest first, those on the form's band marked as duplicates.
#pragma once

#include <QString>
#include <QVector>

struct sqlite3;

namespace logstore {

struct PreviousContact {
    qint64 key = 0;
    QString date;   // shown short date
    QString time;   // "hh:mm:ssZ" cut from the stored hhmmss
    QString call;   // upper-cased, with its "/" parts
    QString trelk;  // as stored
    QString band;   // upper-cased
    bool dupe = false;
};

struct PreviousContactsListing {
    enum class Shape { Cleared, Notice, Contacts };
    Shape shape = Shape::Cleared;
    QString baseCall;                  // the call looked up (named by the notice)
    QVector<PreviousContact> contacts;  // for Shape::Contacts
    bool fetchedAny = false;            // the query found a call beginning with the base call (kept or not)
};

// Lists the contacts whose logged call begins with the base call of `call`
// (the longest "/" part). Exact mode keeps only those whose logged call before
// its first "/" equals the base call; partial mode keeps all. A contact whose
// band equals `band` (letter case ignored) is a duplicate. An empty base call,
// no open log or a failed query give the cleared shape; nothing found, the notice.
PreviousContactsListing listPreviousContacts(sqlite3* db, const QString& call, const QString& band, bool partial);

}  // namespace logstore
