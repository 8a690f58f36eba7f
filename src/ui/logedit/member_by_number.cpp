// The member record of a member number; the number reaches SQL as a bound value.
#include "ui/logedit/member_by_number.h"

#include <sqlite3.h>

#include "logstore/sqlite_util.h"

namespace logedit {

std::optional<MemberByNumber> memberByNumber(sqlite3* membershipDb, const QString& number) {
    if (!membershipDb || number.isEmpty()) return std::nullopt;
    logstore::sql::Statement st(membershipDb,
                                QStringLiteral("SELECT Mbr_Call, Mbr_Name, Mbr_QTH, Mbr_SPC FROM TRELKData_DB "
                                               "WHERE Mbr_TRELK = ?1 ORDER BY rowid"));
    if (!st.ok()) return std::nullopt;
    st.bindText(1, number);
    if (st.step() != SQLITE_ROW) return std::nullopt;
    return MemberByNumber{st.text(0), st.text(1), st.text(2), st.text(3)};
}

}  // namespace logedit
