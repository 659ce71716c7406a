/*
 * Keeps the addresses of a primary and a mirror site in one shared record and looks for a newer
 * installer on whichever is in use. startProbe sets a self-deleting checker going: it requests a
 * picture from the current site, turns to the mirror unless the answer is status 200, then reads
 * the update description below the help address. The file name found there, or an empty one, lands
 * in the shared record before finished is emitted. Sites have to be set before the probe, because
 * setSites goes back to the primary and clears that name.
 */
#include "app/WebSite.h"

#include "base/Preferences.h"
#include "base/Routines.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QXmlStreamReader>

namespace WebSite {
namespace {

struct Sites {
    QString primary = QString::fromLatin1(kPrimary);
    QString mirror = QString::fromLatin1(kMirror);
    Addresses now{QString::fromLatin1(kPrimary), QString::fromLatin1(kPrimary) + QStringLiteral("/help/"), {}};
};

Sites& sites() {
    static Sites s;
    return s;
}

// A base must end without a slash: "/help/" and "/avatar.jpg" are appended to it, and usableBase
// would take a lone "/" for a path.
QString withoutTrailingSlash(QString base) {
    while (base.endsWith(u'/')) base.chop(1);
    return base;
}

bool usableBase(const QString& base) {
    const QUrl url(base);
    return url.isValid() && isAllowedAddress(url) && url.path().isEmpty() && url.userInfo().isEmpty();
}

bool probeAllowed = false;
bool probeStarted = false;

} // namespace

// This reference shows later switches as they happen; the three functions below return copies.
const Addresses& current() { return sites().now; }
QString aboutweb1() { return sites().now.aboutweb1; }
QString helppath() { return sites().now.helppath; }
QString updatepath() { return sites().now.updatepath; }

void setSites(const QString& primary, const QString& mirror) {
    Sites& s = sites();
    s.primary = withoutTrailingSlash(primary);
    s.mirror = withoutTrailingSlash(mirror);
    s.now = {s.primary, s.primary + QStringLiteral("/help/"), {}};
}

void loadSettings() {
    Preferences* prefs = Routines::Brenn_Prefs;
    if (!prefs) return;
    QString primary = withoutTrailingSlash(prefs->GetPrefString(QStringLiteral("WebSite"), QString::fromLatin1(kPrimary)));
    QString mirror = withoutTrailingSlash(prefs->GetPrefString(QStringLiteral("WebMirror"), QString::fromLatin1(kMirror)));
    // The scheme is tested again because usableBase also lets plain http to a loopback address
    // through. Each site falls back to its built-in address on its own, so one bad setting does
    // not discard the other.
    if (!usableBase(primary) || QUrl(primary).scheme() != u"https") primary = QString::fromLatin1(kPrimary);
    if (!usableBase(mirror) || QUrl(mirror).scheme() != u"https") mirror = QString::fromLatin1(kMirror);
    setSites(primary, mirror);
}

void switchToMirror() {
    Sites& s = sites();
    // One assignment, so no reader sees the site of one and the help of the other.
    s.now = {s.mirror, s.mirror + QStringLiteral("/help/"), s.now.updatepath};
}

// With the same address set for both sites this stays false, even after a switch.
bool onMirror() { return sites().now.aboutweb1 == sites().mirror && sites().mirror != sites().primary; }

QByteArray updateSigningKey() {
    static const QByteArray builtIn = QByteArray::fromBase64("uvOqJlXRtAE2+Mg8MLXs0gk4MSXuXOiEw7D+xEyUpDY=");
    if (Preferences* prefs = Routines::Brenn_Prefs) {
        const QByteArray chosen =
            QByteArray::fromBase64(prefs->GetPrefString(QStringLiteral("UpdateSigningKey"), {}).toLatin1());
        // A missing or malformed preference decodes to some other length and leaves the built-in
        // key in use.
        if (chosen.size() == 32) return chosen;
    }
    return builtIn;
}

void setUpdatePath(const QString& name) { sites().now.updatepath = name; }

bool isAllowedAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == u"https") return true;
    if (url.scheme() != u"http") return false;
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}

bool isOwnSite(const QUrl& url) {
    if (!isAllowedAddress(url) || !url.userInfo().isEmpty()) return false;
    for (const QString& base : {sites().primary, sites().mirror}) {
        const QUrl own(base);
        // Ports compare as written: an explicit :443 does not match a base that names no port,
        // since that one reports -1.
        if (url.scheme() == own.scheme() && url.host().compare(own.host(), Qt::CaseInsensitive) == 0 &&
            url.port() == own.port())
            return true;
    }
    return false;
}

bool isBareFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name.contains(QStringLiteral(".."))) return false;
    // The colon rules out drive letters and URL schemes as well as separators.
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20) return false;
    return true;
}

QString newerInstaller(const QByteArray& xml, int buildNumber) {
    QXmlStreamReader reader(xml);
    QString version, newfile;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = reader.name();
        if (name == u"version" && version.isEmpty()) version = reader.readElementText().trimmed();
        else if (name == u"newfile" && newfile.isEmpty()) newfile = reader.readElementText().trimmed();
    }
    // An error anywhere discards the whole answer, even when both elements were already read.
    if (reader.hasError()) {
        Routines::WriteLog(QStringLiteral("Error reading update code"));
        return {};
    }
    bool ok = false;
    const qint64 offered = version.toLongLong(&ok);
    // For build 500, "501" is an offer, "500" is not, and "5.1" fails as a number.
    if (!ok || offered <= buildNumber || newfile.isEmpty()) return {};
    if (!isBareFileName(newfile)) {
        Routines::WriteLog(QStringLiteral("Refused an update file name that is not a bare name: ") + newfile);
        return {};
    }
    return newfile;
}

namespace {

// The probe's picture and the update description are small: an answer past these is stopped and
// logged, never held whole.
constexpr qint64 kMaxProbeBytes = qint64(1) << 20;
constexpr qint64 kMaxDescriptionBytes = qint64(1) << 20;

// Stops the reply once it passes cap bytes (or announces more), and logs it; the reply's
// "tooLarge" property tells its handler.
void capReply(QNetworkReply* reply, qint64 cap, const QString& what) {
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cap, what](qint64 got, qint64 total) {
        // An unannounced length arrives as -1 and passes the total test, so the received count
        // decides.
        if ((got <= cap && total <= cap) || reply->property("tooLarge").toBool()) return;
        // Set before abort, which emits finished at once: the handler must already see the mark.
        reply->setProperty("tooLarge", true);
        Routines::WriteLog(what + QStringLiteral(" is larger than %1 bytes; stopped").arg(cap));
        reply->abort();
    });
}

} // namespace

SiteChecker::SiteChecker(QObject* parent) : QObject(parent), net(new QNetworkAccessManager(this)) {
    net->setTransferTimeout(6000);
    // A redirect is not followed, so its 3xx status reaches the handlers and counts as a failure.
    net->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void SiteChecker::start() {
    const QUrl probe(aboutweb1() + QStringLiteral("/avatar.jpg"));
    if (!isAllowedAddress(probe)) {
        // Counts as the probe failing to start: no switch, the update check still runs.
        checkforupdate(false);
        return;
    }
    QNetworkRequest request(probe);
    QNetworkReply* reply = net->get(request);
    capReply(reply, kMaxProbeBytes, QStringLiteral("The site probe's answer"));
    connect(reply, &QNetworkReply::finished, this, [this, reply] { probeDone(reply); });
}

void SiteChecker::probeDone(QNetworkReply* reply) {
    reply->deleteLater();
    // Without any HTTP answer, as after a timeout, the attribute is empty and reads as 0, which
    // also selects the mirror.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) switchToMirror();
    checkforupdate(false);
}

// Both ways out delete the checker, so it must live on the heap and serve one check.
void SiteChecker::checkforupdate(bool) {
    const QUrl address(helppath() + QStringLiteral("2020.xml"));
    if (!isAllowedAddress(address)) {
        setUpdatePath({});
        emit finished();
        deleteLater();
        return;
    }
    QNetworkReply* reply = net->get(QNetworkRequest(address));
    capReply(reply, kMaxDescriptionBytes, QStringLiteral("The update description"));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const int status = reply->property("tooLarge").toBool()
                               ? 0
                               : reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Description files are small; a huge answer is not one.
        const QByteArray body = status == 200 ? reply->read(kMaxDescriptionBytes) : QByteArray();
        setUpdatePath(status == 200 ? newerInstaller(body, Routines::buildNumber()) : QString());
        emit finished();
        deleteLater();
    });
}

void allowProbe() { probeAllowed = true; }

void startProbe() {
    if (!probeAllowed || probeStarted) return;
    // Set before starting and never cleared, so later calls do nothing.
    probeStarted = true;
    (new SiteChecker())->start();
}

} // namespace WebSite
