// Member numbers by callsign, with portable and area designators ("VE3/Q1ABC/P"),
// and the base call of a callsign.
#pragma once

#include <QString>

namespace Globals {

// Trims the call (the caller upper-cases it) and returns it trimmed. With an
// open membership database, sets mbrNr to the member number of the first record
// of the first candidate that has one (the whole call, then each "/" part), or
// to "" when none has; without one, leaves mbrNr alone.
QString GetMemberCall(const QString& call, QString& mbrNr);

// The one member number a call stands for: the numbers of the whole call or,
// when it has none, of all its "/" parts pooled. With a wanted number, that
// number when it is among them; without, the number when there is exactly one.
// "" otherwise and when no membership database is open.
QString GetTRELKFromCall(const QString& call, const QString& wanted);

// The longest "/" part of a call (the first of equal length); a call without
// "/" is returned unchanged.
QString ParseCall(const QString& call);

}  // namespace Globals
