#pragma once
// The program's web addresses: the site base and the help base, which the start-up probe may
// switch together to the mirror; the update check that follows the probe and leaves the name of a
// newer installer for the launch window.
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace WebSite {

// The primary site, and the mirror the probe switches to (both settable; see loadSettings).
inline constexpr char kPrimary[] = "https://kestrova.org";
inline constexpr char kMirror[] = "https://mirror.kestrova.org";

// Site base (scheme and host, no trailing slash), help base (site + "/help/") and the installer
// name of a newer release (empty when none). Read and written on the UI thread only.
struct Addresses {
    QString aboutweb1;
    QString helppath;
    QString updatepath;
};
const Addresses& current();
QString aboutweb1();
QString helppath();
QString updatepath();

// Takes the primary and mirror addresses from the preferences ("WebSite", "WebMirror"); an address
// that is not https is ignored.
void loadSettings();
// Sets the primary and mirror addresses (tests point them at a local server) and goes back to the
// primary; updatepath is cleared.
void setSites(const QString& primary, const QString& mirror);
// Both bases to the mirror in one step.
void switchToMirror();
bool onMirror();
void setUpdatePath(const QString& name);

// The Ed25519 public key (32 raw bytes) an update installer must be signed with: the setting
// "UpdateSigningKey" (base64) when it holds a key, else the maker's built-in one.
QByteArray updateSigningKey();

// https anywhere; http only to the loopback address (a local server in tests).
bool isAllowedAddress(const QUrl& url);
// Whether the address is on the primary or the mirror site.
bool isOwnSite(const QUrl& url);
// A file name from the update description is used only bare: no folder, no "..", no scheme.
bool isBareFileName(const QString& name);

// The update description's newer installer, or empty: "version" above the build number keeps
// "newfile" when it is a bare name (anything else is refused and logged).
QString newerInstaller(const QByteArray& xml, int buildNumber);

// The start-up probe: one GET of aboutweb1 + "/avatar.jpg" (6 s without progress fails, redirects
// not followed); anything but status 200 switches both bases to the mirror; then the update check
// runs once. Start-up never waits for it; it deletes itself when done.
class SiteChecker : public QObject {
    Q_OBJECT
public:
    explicit SiteChecker(QObject* parent = nullptr);
    // Sends the probe; returns at once.
    void start();

signals:
    // After the update check has ended, whatever its outcome.
    void finished();

private:
    void probeDone(QNetworkReply* reply);
    void checkforupdate(bool flag);
    QNetworkAccessManager* net;
};

// Starts the probe once per run, when the program has allowed it; later calls do nothing. Only the
// program itself allows it, so test runs that open the application never reach the internet.
void allowProbe();
void startProbe();

} // namespace WebSite
