/*
 * Gives each test its own application object over temporary folders and resets the shared dialogs
 * and logging settings afterwards. SetUp creates the application, and a test may then call
 * useChartFolders before it opens charts. closeAllCharts must run before TearDown, because it
 * walks the chart list of the application that TearDown destroys.
 */
#include "AppFixture.h"

#include "base/Routines.h"
#include "chart/ChartCipher.h"
#include "design/DesignWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

void AppFixture::SetUp() {
    ASSERT_TRUE(tmp.isValid());
    dialogs.clear();
    app = std::make_unique<Kestrova>(documents(), appData());
    // The support folder is unpacked without the first start's questions, which would take the
    // tests' scripted answers.
    app->unattendedSetUp = true;
}

void AppFixture::TearDown() {
    app.reset();
    Routines::bDebug = false;
    Routines::setLogFolders({}, {});
    dialogs.clear();
}

void AppFixture::closeAllCharts() {
    for (DesignWindow* w : app->charts)
        if (w) {
            // Clearing the changed mark first is what keeps close() from asking about saving.
            w->bchangedsincesave(false);
            w->close();
        }
    // Delivers pending deferred deletions now; otherwise they would wait for an event loop that a
    // test may never run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppFixture::useChartFolders() {
    app->folder_support = QDir(documents()).filePath(QStringLiteral("kestrova"));
    app->SetFolderPaths();
    app->bShowThumbs = false;
    app->M_deficon = 2;
    app->ChartCipherKey = QString::fromLatin1(kDefaultChartCipherKey);
}

QString AppFixture::readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString testDataPath(const QString& name) { return QDir(QStringLiteral(KESTROVA_TEST_DATA)).filePath(name); }

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray tokenLines(const QStringList& tokens) {
    QByteArray out;
    for (const QString& t : tokens)
        out += t.toLatin1() + "\r\n";
    return out;
}
