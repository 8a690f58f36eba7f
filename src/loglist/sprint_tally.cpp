// The sprint score's counting rules over stored rows: which rows count, the key
// each one counts under, and the figures of the distinct keys.
#include "loglist/sprint_tally.h"

#include <cstring>
#include <string_view>

#include "membership/member_lookup.h"

namespace loglist {

namespace {
// The base call of a stored call as UTF-8 bytes. Most calls hold no "/" and are
// their own base call; the others go through Globals::ParseCall.
void appendBaseCall(std::string& key, std::string_view call) {
    if (call.find('/') == std::string_view::npos) {
        key += call;
        return;
    }
    key += Globals::ParseCall(QString::fromUtf8(call.data(), static_cast<qsizetype>(call.size()))).toStdString();
}
}  // namespace

void SprintTally::add(const char* band, const char* call, const char* mbr, const char* spc) {
    // Distinct SPC values, NULL being a value of its own as in SELECT DISTINCT.
    if (spc) {
        const std::string_view v(spc);
        if (spcs_.emplace(v).second) spcValues_ << QString::fromUtf8(spc, static_cast<qsizetype>(v.size()));
    } else if (!sawNullSpc_) {
        sawNullSpc_ = true;
        spcValues_ << QString();
    }

    if (!band || !mbr) return;  // a NULL band matches no band
    const bool member = std::strcmp(mbr, "YES") == 0;
    if (!member && std::strcmp(mbr, "NO") != 0) return;  // counts in neither N nor M
    if (member && !call) return;                          // COUNT(DISTINCT) skips NULL calls

    key_.assign(1, member ? 'M' : 'N');
    key_ += band;
    for (char& c : key_)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    key_ += '\n';
    const std::string_view callText = call ? std::string_view(call) : std::string_view();
    if (member) key_ += callText;
    else appendBaseCall(key_, callText);
    if (stations_.emplace(key_).second) ++(member ? members_ : nonMembers_);
}

SprintStats SprintTally::stats() const {
    SprintStats s;
    s.nonMemberQsos = nonMembers_;
    s.memberQsos = members_;
    s.spcValues = spcValues_;
    s.spcs = s.spcValues.size();
    return s;
}

void SprintTally::clear() {
    // A recount of the same log needs the same room: reserving it at once spares
    // the sets from growing step by step.
    members_ = nonMembers_ = 0;
    for (auto* set : {&stations_, &spcs_}) {
        const size_t had = set->size();
        set->clear();
        set->reserve(had);
    }
    spcValues_.clear();
    sawNullSpc_ = false;
}

}  // namespace loglist
