// The callsign lookup button of the contact forms: the address it opens and its tip.
#pragma once

#include <QString>
#include <QUrl>

namespace ui {

// The lookup site's address for a typed call: the configured prefix followed by
// the call, trimmed, upper-cased and percent-encoded ("/" kept) so that no typed
// text changes the address. Empty when there is no call or the result is no
// http or https address (only web addresses go to the browser).
QUrl callLookupUrl(const QString& typedCall);

// "Click to Lookup the Callsign on " and the lookup site's host name.
QString callLookupToolTip();

}  // namespace ui
