// Writes a member record found for a call into a form's member fields, as the
// entry and edit windows' auto-fill and call check both do.
#pragma once

#include "ui/common/fill_in.h"
#include "ui/logentry/member_records.h"

class QLineEdit;

namespace logentry {

struct MemberFields {
    QLineEdit* number;
    QLineEdit* name;
    QLineEdit* city;
    QLineEdit* state;
    QLineEdit* country;
};

// Number, name and QTH go to their fields. The SPC, trimmed and upper-cased,
// goes to the state field with its country when it is a US or Canadian code;
// any other SPC is the country itself and the state field is left alone.
void fillMemberFields(const MemberRecord& member, const MemberFields& fields, ui::FillMode mode);

}  // namespace logentry
