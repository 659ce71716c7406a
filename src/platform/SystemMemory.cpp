/*
 * Falls back to sysconf's page counts when the loop over /proc/meminfo yields no usable figure.
 */
#include "platform/SystemMemory.h"

#include <QByteArray>
#include <QFile>

#include <unistd.h>

namespace platform {

qint64 availableMemoryBytes() {
    // Free memory alone leaves out the caches the system gives back on demand.
    QFile info(QStringLiteral("/proc/meminfo"));
    if (info.open(QIODevice::ReadOnly)) {
        while (!info.atEnd()) {
            const QByteArray line = info.readLine();
            if (!line.startsWith("MemAvailable:")) continue;
            bool ok = false;
            // 13 is the length of "MemAvailable:", so "MemAvailable: 2048 kB" gives 2048 here.
            const qint64 kb = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
            if (ok && kb >= 0) return kb * 1024;
        }
    }
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 on failure; qint64 widens the product before it could overflow a 32-bit
    // long.
    if (pages > 0 && pageSize > 0) return qint64(pages) * pageSize;
    return -1;
}

} // namespace platform
