/*
 * Builds the callsign lookup button's address and tooltip, both from the prefix configured in
 * G_QRZ_DB_URL.
 */
#include "ui/common/call_lookup.h"

#include "app/globals.h"

namespace ui {

QUrl callLookupUrl(const QString& typedCall) {
    const QString call = typedCall.trimmed().toUpper();
    if (call.isEmpty()) return {};
    // Example: " w1aw/p " becomes "W1AW/P" and is appended as is; a space or '?' inside the call
    // would be percent-encoded.
    const QUrl url(Globals::G_QRZ_DB_URL + QString::fromLatin1(QUrl::toPercentEncoding(call, "/")));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return {};
    return url;
}

QString callLookupToolTip() {
    const QString host = QUrl(Globals::G_QRZ_DB_URL).host();
    return QStringLiteral("Click to Lookup the Callsign on ") +
           (host.isEmpty() ? QStringLiteral("the callsign lookup site") : host);
}

}  // namespace ui
