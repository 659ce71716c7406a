#include "chart/UndoHistory.h"

#include "base/Routines.h"
#include "chart/Chart.h"
#include "chart/UndoSnapshot.h"
#include "chart/UndoXml.h"
#include "platform/Dialogs.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

QString compressionMessage() {
    return QStringLiteral("Error compressing undo. Consider turning off the option in preferences");
}

QString decompressionMessage() {
    return QStringLiteral("Error decompressing undo. The chart has been left as it was.");
}

// A thread of no strands cannot be stitched: every snapshot, the first one of a chart just opened or
// made among them, gives it the usual two, in the chart as well, so the status bar, line widths and
// skein figures count with it. Only the palette's threads: the eraser's slot and the free ones stay
// as they are, so an undo gives the chart back as it was.
// Says whether a count was raised.
bool raiseUnsetStrands(Chart& chart) {
    bool raised = false;
    const int last = std::min(chart.palTotalcols, Chart::kPaletteSlots - 1);
    for (int j = 1; j <= last; ++j)
        if (chart.palStrands[size_t(j)] < 1) {
            chart.palStrands[size_t(j)] = 2;
            raised = true;
        }
    return raised;
}

} // namespace

struct UndoHistory::Pending {
    QFuture<SnapshotBuild> future;
    QFutureWatcher<SnapshotBuild>* watcher = nullptr;
    std::shared_ptr<undoClass> snapshot; // once settled and built
    bool settled = false;
};

UndoHistory::UndoHistory(Chart& chart, QObject* parent) : QObject(parent), chart(chart) {}

UndoHistory::~UndoHistory() {
    // The builds own their data; waiting only keeps them from outliving the window.
    for (const Entry& entry : clipboards)
        if (!entry->settled) entry->future.waitForFinished();
    for (const Entry& entry : redos)
        if (!entry->settled) entry->future.waitForFinished();
    if (step && step->entry && !step->entry->settled) step->entry->future.waitForFinished();
}

void UndoHistory::bOkToUndo(bool value) {
    setOkToUndo(value);
}

void UndoHistory::setOkToUndo(bool value) {
    okToUndo = value;
    emit undoStateChanged();
}

UndoHistory::Entry UndoHistory::startSnapshot(std::shared_ptr<Chart> copy) {
    if (chart.palTotalcols + 1 >= Chart::kPaletteSlots)
        throw std::runtime_error(
            QStringLiteral("the palette has no room for index %1").arg(chart.palTotalcols + 1).toStdString());
    const bool raised = raiseUnsetStrands(chart);
    if (copy) raiseUnsetStrands(*copy);
    if (raised) emit strandsRaised();
    // The copy is the chart as it stands now; the worker reads only the copy.
    if (!copy) copy = std::make_shared<Chart>(chart);
    const bool markup = settings.bShowMarkup && *settings.bShowMarkup;
    const bool compress = settings.busecompressionforundo;
    auto entry = std::make_shared<Pending>();
    entry->future =
        QtConcurrent::run([copy, markup, compress] { return buildSnapshot(*copy, markup, compress); });
    entry->watcher = new QFutureWatcher<SnapshotBuild>(this);
    connect(entry->watcher, &QFutureWatcher<SnapshotBuild>::finished, this,
            [this, weak = std::weak_ptr<Pending>(entry)] {
                if (Entry e = weak.lock()) settle(e);
            });
    entry->watcher->setFuture(entry->future);
    return entry;
}

void UndoHistory::settle(const Entry& entry) {
    if (entry->settled) return;
    entry->future.waitForFinished();
    entry->settled = true;
    if (entry->watcher) {
        entry->watcher->disconnect(this);
        entry->watcher->deleteLater();
        entry->watcher = nullptr;
    }
    SnapshotBuild build = entry->future.takeResult();
    entry->future = {};
    if (!build.error.isEmpty()) {
        Routines::LogException(QStringLiteral("error in push"), build.error);
        dropEntry(entry);
        setOkToUndo(clipboards.size() > 1);
        return;
    }
    entry->snapshot = std::make_shared<undoClass>(std::move(build.snapshot));
    if (build.compressionFailed) platform::showMessage(compressionMessage());
}

void UndoHistory::dropEntry(const Entry& entry) {
    if (entry->watcher) {
        entry->watcher->disconnect(this);
        entry->watcher->deleteLater();
        entry->watcher = nullptr;
    }
    if (const auto r = std::find(redos.begin(), redos.end(), entry); r != redos.end()) redos.erase(r);
    const auto it = std::find(clipboards.begin(), clipboards.end(), entry);
    if (it != clipboards.end()) clipboards.erase(it);
}

void UndoHistory::dropRedos() {
    if (redos.empty()) return;
    while (!redos.empty())
        dropEntry(redos.back());
    emit undoStateChanged();
}

void UndoHistory::trimList() {
    // One removal at most, before anything is built.
    if (!clipboards.empty() && int(clipboards.size()) - 1 > settings.maxclipboards)
        dropEntry(clipboards.front());
}

void UndoHistory::waitForSnapshots() {
    // One at a time, oldest first: settling may show a message, and the list may change meanwhile.
    for (;;) {
        Entry next;
        for (const Entry& entry : clipboards) {
            if (!entry->settled) {
                next = entry;
                break;
            }
        }
        if (!next)
            for (const Entry& entry : redos)
                if (!entry->settled) {
                    next = entry;
                    break;
                }
        if (!next) return;
        settle(next);
    }
}

const undoClass* UndoHistory::clipboard(int index) {
    waitForSnapshots();
    if (index < 0 || index >= int(clipboards.size())) return nullptr;
    return clipboards[std::size_t(index)]->snapshot.get();
}

const undoClass* UndoHistory::clipboardsRedo() {
    waitForSnapshots();
    return redos.empty() ? nullptr : redos.back()->snapshot.get();
}

void UndoHistory::recordLayerRows() {
    chart.layerinfo.clear();
    for (const LayerRow& row : chart.layerRows)
        chart.layerinfo.append(UndoXml::recordLayerRow(row));
}

void UndoHistory::CopyToStore() {
    try {
        recordLayerRows();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("CopyToStore"), QString::fromStdString(e.what()));
        return;
    }
    Thread1_Run();
}

void UndoHistory::startWithChart() {
    if (step) step.reset();
    while (!redos.empty())
        dropEntry(redos.back());
    while (!clipboards.empty())
        dropEntry(clipboards.back());
    CopyToStore();
    setOkToUndo(clipboards.size() > 1);
}

void UndoHistory::Thread1_Run() {
    PushACopy(false);
}

void UndoHistory::PushACopy(bool toRedo) {
    // An edit follows: the redo steps no longer continue from the chart.
    if (!toRedo) dropRedos();
    if (!settings.mAllowUndo) return;
    trimList();
    try {
        Entry entry = startSnapshot();
        if (toRedo) {
            // As deep as the undo list can be; past that the step furthest ahead goes.
            if (int(redos.size()) >= std::max(settings.maxclipboards + 2, 1)) dropEntry(redos.front());
            redos.push_back(entry);
        } else {
            clipboards.push_back(entry);
        }
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("error in push"), QString::fromStdString(e.what()));
        return;
    }
    setOkToUndo(clipboards.size() > 1);
}

bool UndoHistory::restoreFrom(const Entry& entry, QString& why, bool& decompression) {
    if (!entry || !entry->snapshot) {
        why = QStringLiteral("there is no snapshot to restore");
        return false;
    }
    try {
        bool markup = false;
        restoreSnapshot(*entry->snapshot, chart, markup);
        if (settings.bShowMarkup) *settings.bShowMarkup = markup;
        return true;
    } catch (const UndoRestoreError& e) {
        why = QString::fromStdString(e.what());
        decompression = e.decompression;
    } catch (const std::exception& e) {
        why = QString::fromStdString(e.what());
    }
    return false;
}

void UndoHistory::PullACopy(bool fromRedo) {
    if (!settings.mAllowUndo) return;
    waitForSnapshots();
    const Entry entry = fromRedo ? (redos.empty() ? Entry() : redos.back())
                                 : (clipboards.empty() ? Entry() : clipboards.back());
    QString why;
    bool decompression = false;
    const bool restored = restoreFrom(entry, why, decompression);
    lastRestoreFailed = !restored;
    // A snapshot that could not be restored stays where it was.
    if (restored)
        dropEntry(entry);
    else {
        Routines::WriteLog(QStringLiteral("Error in undo..recovering"));
        Routines::LogException(QStringLiteral("PullACopy"), why);
    }
    okToUndo = clipboards.size() > 1;
    emit chartRestored(restored);
    emit undoStateChanged();
    if (decompression) platform::showMessage(decompressionMessage());
}

void UndoHistory::Undo() {
    try {
        PullACopy(false);
    } catch (...) {
        Routines::WriteLog(QStringLiteral("Error in undo"));
    }
}

void UndoHistory::create_redofile() {
    try {
        recordLayerRows();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("create_redofile"), QString::fromStdString(e.what()));
        return;
    }
    PushACopy(true);
}

void UndoHistory::undoCommand() {
    if (step) endStep();
    if (!okToUndo) {
        platform::showMessage(QStringLiteral("Unable to undo at this time"));
        return;
    }
    const Entry lastRedo = redos.empty() ? Entry() : redos.back();
    if (settings.bAllowRedo) create_redofile();
    lastRestoreFailed = false;
    Undo();
    // The chart stayed as it was: the redo step just kept would only repeat it.
    if (lastRestoreFailed && !redos.empty() && redos.back() != lastRedo) {
        dropEntry(redos.back());
        emit undoStateChanged();
    }
}

void UndoHistory::redoCommand() {
    if (step) endStep();
    // The snapshot for Undo must not end the redo steps it is about to restore from.
    std::vector<Entry> pending = std::exchange(redos, {});
    CopyToStore();
    redos = std::move(pending);
    PullACopy(true);
}

void UndoHistory::beginStep() {
    if (step) endStep();
    try {
        recordLayerRows();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("CopyToStore"), QString::fromStdString(e.what()));
        return;
    }
    Step s;
    s.changedMark = chart.mchangedsincesave;
    auto copy = std::make_shared<Chart>(chart);
    s.before = copy;
    if (settings.mAllowUndo) {
        trimList();
        try {
            s.entry = startSnapshot(copy);
            clipboards.push_back(s.entry);
        } catch (const std::exception& e) {
            Routines::LogException(QStringLiteral("error in push"), QString::fromStdString(e.what()));
        }
        setOkToUndo(clipboards.size() > 1);
    }
    step = std::move(s);
}

bool UndoHistory::endStep() {
    if (!step) return false;
    const Step s = std::move(*step);
    step.reset();
    if (!sameUndoContent(*s.before, chart)) {
        dropRedos();
        return true;
    }
    if (s.entry) {
        dropEntry(s.entry);
        setOkToUndo(clipboards.size() > 1);
    }
    chart.mchangedsincesave = s.changedMark;
    return false;
}
