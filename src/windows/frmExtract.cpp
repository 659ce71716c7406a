/*
 * Shows the optional parts of a support archive as ticked rows and collects the tags of those the
 * user unticks. The constructor only lays out the window; the rows come from supportFileGroups on
 * the first showing or activation, whichever arrives first. Each row carries its group's tag as
 * item data, and OK turns the unticked rows into Exclusions before accepting, so the caller reads
 * the set after the dialog has ended.
 */
#include "windows/frmExtract.h"

#include "app/SupportArchive.h"
#include "base/Routines.h"
#include "base/Strings.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <exception>

frmExtract::frmExtract(const QString& archivePath, QWidget* parent) : QDialog(parent), mArchive(archivePath) {
    setObjectName(QStringLiteral("frmExtract"));
    setWindowTitle(Strings::get("tSelect"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(542, 432);
    setModal(true);

    Label1 = new QLabel(Strings::get("lUntick"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 18, 502, 20);

    ListOptions = new QTreeWidget(this);
    ListOptions->setObjectName(QStringLiteral("ListOptions"));
    ListOptions->setGeometry(20, 50, 502, 313);
    ListOptions->setColumnCount(2);
    ListOptions->setHeaderHidden(true);
    ListOptions->setRootIsDecorated(false);
    ListOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    ListOptions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListOptions->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListOptions->header()->setSectionResizeMode(QHeaderView::Fixed);
    ListOptions->header()->setStretchLastSection(true);
    ListOptions->setColumnWidth(0, 251);

    BevelButton1 = new QPushButton(QStringLiteral("OK"), this);
    BevelButton1->setObjectName(QStringLiteral("BevelButton1"));
    BevelButton1->setGeometry(203, 384, 136, 28);
    // With no default button, Enter pressed in the list does not close the dialog.
    BevelButton1->setAutoDefault(false);
    connect(BevelButton1, &QPushButton::clicked, this, &frmExtract::BevelButton1_action);

    setTabOrder(ListOptions, BevelButton1);
}

void frmExtract::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

void frmExtract::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void frmExtract::Event_Activate() {
    // Both showEvent and changeEvent lead here, so more than one call is normal.
    if (mBuilt) return;
    Exclusions.clear();
    // Marked first: a failure below never leads to a second build.
    mBuilt = true;
    try {
        for (const SupportFileGroup& group : supportFileGroups(mArchive)) {
            auto* row = new QTreeWidgetItem(ListOptions, {group.caption, group.description});
            // The tag travels with the row, so the result depends neither on the caption nor on
            // the row's position.
            row->setData(0, Qt::UserRole, group.tag);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(0, Qt::Checked);
        }
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in extract activate ") + QString::fromUtf8(e.what()));
        // Exclusions was emptied above and only OK fills it, so a failed build ends like a
        // cancelled dialog, with no tags.
        reject();
    }
}

void frmExtract::BevelButton1_action() {
    // Ticks are read here, so a toggle by keyboard counts like one by mouse.
    for (int i = 0; i < ListOptions->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ListOptions->topLevelItem(i);
        if (row->checkState(0) == Qt::Unchecked) Exclusions.insert(row->data(0, Qt::UserRole).toString());
    }
    accept();
}
