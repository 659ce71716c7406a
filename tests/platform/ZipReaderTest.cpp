// The archive reader over damaged archives in memory: it refuses what lies outside the archive
// quietly, so that its callers' own output is not buried.
#include "AppFixture.h"
#include "ZipFixture.h"
#include "platform/ZipReader.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList gWarnings;

void keepWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
    gWarnings << message;
}

// An entry whose local header the central directory places far past the archive's end.
TEST(ZipReaderInMemory, AnEntryPlacedPastTheEndIsRefusedWithoutWarnings) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    ASSERT_TRUE(writeTestZip(path, {{QStringLiteral("Roses.chart"), QByteArray(300, 'x')}}));
    QByteArray bytes = readAll(path);
    const qsizetype central = bytes.indexOf(QByteArrayLiteral("PK\x01\x02"));
    ASSERT_GT(central, 0);
    const quint32 far = 0x7ffffff0;
    for (int i = 0; i < 4; ++i)
        bytes[central + 42 + i] = char((far >> (8 * i)) & 0xff);

    gWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    bool read = false;
    {
        platform::ZipReader zip(bytes);
        if (zip.isOpen()) {
            const std::vector<platform::ZipEntry> entries = zip.entries();
            for (int round = 0; round < 3 && !entries.empty(); ++round)
                if (zip.openEntry(entries.front())) {
                    bool ok = false;
                    read = !zip.read(1 << 20, &ok).isEmpty() && ok;
                    zip.closeEntry();
                }
        }
    }
    qInstallMessageHandler(previous);
    EXPECT_FALSE(read);
    EXPECT_TRUE(gWarnings.isEmpty()) << gWarnings.join(u'\n').toStdString();
}

} // namespace
