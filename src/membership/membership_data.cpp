// The one announcer of the membership data.
#include "membership/membership_data.h"

namespace membership {

MembershipData& MembershipData::instance() {
    static MembershipData data;
    return data;
}

}  // namespace membership
