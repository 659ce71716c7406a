/*
 * Shows the charts that listArchivedCharts finds in a folder as a two-column tree, and opens the
 * selected one. The constructor builds the controls, then Event_Open adds a row per chart, with
 * its archive kept in a data role. btnOpen_Action turns the selected row back into an
 * ArchivedChart, has extractArchivedChart write it out, loads the resulting file into a new chart
 * window and accepts the dialog. The "testy" command reaches all this through _testy_Action, which
 * runs the dialog over a design window.
 */
#include "windows/frmArchive.h"

#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/ChartArchive.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

// Role on column 0 that carries the row's archive. The two columns show only entry and date, and
// Open needs all three values.
constexpr int kArchiveRole = Qt::UserRole + 1;

iconButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new iconButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->setIconSize(-1);
    b->setCaptionPosition(iconButton::CentredText);
    return b;
}

QString documentsFolder() {
    Kestrova* app = Routines::theapp;
    return app ? app->specialfolderdocuments : QString();
}

} // namespace

frmArchive::frmArchive(const QString& folder, QWidget* parent)
    : QDialog(parent), mFolder(folder.isEmpty() ? documentsFolder() : folder) {
    setObjectName(QStringLiteral("frmArchive"));
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setMinimumSize(64, 64);
    resize(806, 452);

    mList = new QTreeWidget(this);
    mList->setObjectName(QStringLiteral("lstOldFiles"));
    mList->setColumnCount(2);
    mList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Date")});
    mList->setRootIsDecorated(false);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->header()->setSectionsClickable(true);
    // Rows stay in scan order until a heading is clicked.
    connect(mList->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A click on the column already sorted ascending turns it round; other clicks sort
        // ascending. Clicking Date, Date, Name gives ascending, descending, ascending. Both
        // columns hold strings, so dates compare as text.
        const Qt::SortOrder order = mList->header()->sortIndicatorSection() == column &&
                                            mList->header()->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        mList->header()->setSortIndicatorShown(true);
        mList->header()->setSortIndicator(column, order);
        mList->sortItems(column, order);
    });
    // Once something was chosen Open stays enabled; with nothing selected it does nothing.
    connect(mList, &QTreeWidget::itemSelectionChanged, this, [this] { mOpen->setEnabled(true); });

    mCancel = button(this, "btnCancel", Strings::get("bCancel"));
    mOpen = button(this, "btnOpen", Strings::get("bOpen"));
    mOpen->setEnabled(false);
    connect(mCancel, &iconButton::action, this, [this] { btnCancel_Action(); });
    connect(mOpen, &iconButton::action, this, [this] { btnOpen_Action(); });
    setTabOrder(mList, mCancel);
    setTabOrder(mCancel, mOpen);

    // Must come last: it adds rows to mList and reads the mFolder set in the initialiser list.
    Event_Open();
}

void frmArchive::Event_Open() {
    for (const ArchivedChart& row : listArchivedCharts(mFolder, Routines::gProgName())) {
        auto* item = new QTreeWidgetItem(mList, QStringList{row.entry, row.date});
        item->setData(0, kArchiveRole, row.archive);
    }
}

void frmArchive::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width(), h = height();
    // The list leaves 60 pixels below it for the buttons: at height 452 it ends at 392 and they
    // start at 404. At the minimum height of 64 the subtraction gives -19, which qMax turns into
    // 0.
    mList->setGeometry(20, 23, qMax(0, w - 40), qMax(0, h - 83));
    mList->setColumnWidth(0, int(mList->width() * 0.7));
    mCancel->setGeometry(20, h - 48, 133, 28);
    mOpen->setGeometry(w - 153, h - 48, 133, 28);
}

void frmArchive::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmArchive::btnCancel_Action() {
    reject();
}

void frmArchive::btnOpen_Action() {
    const QList<QTreeWidgetItem*> chosen = mList->selectedItems();
    if (chosen.isEmpty()) return;
    // The recovered chart opens in a window of its own: one of the four, as File > Open's.
    if (Kestrova* app = Routines::theapp; app && !app->canOpenAnotherChart(true)) return;
    // The values follow the order entry, date, archive, the same fields Event_Open stored in the
    // row.
    const ArchivedChart row{chosen.first()->text(0), chosen.first()->text(1),
                            chosen.first()->data(0, kArchiveRole).toString()};
    QString why;
    const QString file = extractArchivedChart(
        row, mFolder, kMaxEntryBytes,
        [](const QString& name) {
            return Routines::ChooseYN(Strings::get("msgArchiveReplaceFile").arg(name));
        },
        &why);
    if (file.isEmpty()) {
        // Keeping the old file is the user's answer, not a failure.
        if (why != u"kept") {
            // Only a reason that begins with the eight characters "failed: " adds a second line:
            // "failed: disk full" puts "disk full" under the message.
            const QString cause = why.startsWith(QLatin1String("failed: ")) ? u'\n' + why.mid(8) : QString();
            platform::showMessage(Strings::get("msgErrorRetrievingFile") + row.entry + cause);
        }
        // The dialog stays open here, so another row can be tried.
        return;
    }
    if (Kestrova* app = Routines::theapp) {
        // The result is the slot LoadDoc fills; a negative one skips the load.
        const int slot = app->CreateNewDoc(100, 100, 14, true, false, false, false, false);
        if (slot >= 0) app->LoadDoc(file, slot, row.entry, false, true);
    }
    accept();
}

void _testy_Action(DesignWindow& win) {
    frmArchive window(QString(), &win);
    platform::dialogs().runDialog(window);
}

void registerArchiveCommands(CommandRegistry& registry) {
    registry.add(QStringLiteral("testy"), _testy_Action);
}
