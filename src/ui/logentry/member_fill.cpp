/*
 * Copies a found member record into a form's line edits through ui::fill, sorting its SPC into
 * state or country by whether countryOfState returns a country for it.
 */
#include "ui/logentry/member_fill.h"

#include "ui/logentry/entry_text.h"

namespace logentry {

void fillMemberFields(const MemberRecord& member, const MemberFields& fields, ui::FillMode mode) {
    ui::fill(fields.number, member.number, mode);
    ui::fill(fields.name, member.name, mode);
    ui::fill(fields.city, member.qth, mode);
    // Trimming and upper-casing first means " on " and "ON" get the same lookup and are written
    // the same way.
    const QString spc = member.spc.trimmed().toUpper();
    const QString country = countryOfState(spc);
    if (!country.isEmpty()) {
        ui::fill(fields.state, spc, mode);
        ui::fill(fields.country, country, mode);
    } else {
        ui::fill(fields.country, spc, mode);
    }
}

}  // namespace logentry
