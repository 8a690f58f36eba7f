// Reading the whole working log for the exports: every Log_DB row as text, in
// date and time order, with the database's message when the query fails.
#pragma once

#include <QString>
#include <QVector>

struct sqlite3;

namespace exporting {

// One Log_DB row, every column read as text (NULL reads as the empty text).
struct LogRow {
    QString Log_DB_Key, Log_BAND, Log_CALL, Log_COMMENT, Log_CONTEST_ID, Log_COUNTRY, Log_FREQ,
        Log_GRIDSQUARE, Log_MODE, Log_NAME, Log_OPERATOR, Log_QSL_RCVD, Log_QSL_SENT,
        Log_QSO_DATE, Log_QTH, Log_RST_RCVD, Log_RST_SENT, Log_RX_PWR, Log_TRELK, Log_SPC,
        Log_STATION_CALLSIGN, Log_STATE, Log_TIME_OFF, Log_TIME_ON, Log_TX_PWR, Log_Mbr_QSO;
};

// Runs "SELECT ROWID, * FROM Log_DB ORDER BY Log_QSO_DATE, Log_TIME_ON" and reads
// every row. False when the database refuses the query or a step fails; then
// `error` holds the database's message and `rows` is empty.
bool ReadWholeLog(sqlite3* db, QVector<LogRow>& rows, QString& error);

}  // namespace exporting
