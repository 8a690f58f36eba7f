// What the membership data announces: the member-count text that the main
// window's label shows after the database is opened or rebuilt.
#pragma once

#include <QObject>
#include <QString>

namespace membership {

class MembershipData : public QObject {
    Q_OBJECT
public:
    static MembershipData& instance();

Q_SIGNALS:
    // The membership database was opened at start-up or rebuilt from the member
    // file; the text names its highest member number.
    void memberCountChanged(const QString& text);
};

}  // namespace membership
