/*
 * Offers the thread makers' files as a list and hands the chosen file name back in Threadname. The
 * constructor fills the list from the application's folder and exclusions, and fillList can be
 * called again with others. The prompt is taken from theCaption each time the window is shown, so
 * a caller may replace the default text before then. Each row shows a readable name but carries
 * the file name as item data, which is what OK returns.
 */
#include "windows/frmThreadChoices.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/iconButton.h"
#include "threads/ThreadsFile.h"
#include "windows/ThreadLists.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>

frmThreadChoices::frmThreadChoices(QWidget* parent)
    : QDialog(parent), theCaption(Strings::get("lChangePaletteTo")) {
    setObjectName(QStringLiteral("frmThreadChoices"));
    setWindowTitle(Strings::get("wThreadFamily"));
    // No close button is asked for in the title bar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(400, 400);

    QFont big = font();
    big.setPointSize(14);
    mLabel = new QLabel(this);
    mLabel->setObjectName(QStringLiteral("Label1"));
    mLabel->setAlignment(Qt::AlignCenter);
    mLabel->setFont(big);
    mLabel->setGeometry(20, 20, 360, 20);
    mList = new QListWidget(this);
    mList->setObjectName(QStringLiteral("lstNames"));
    mList->setFont(big);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->setGeometry(20, 52, 360, 283);
    mClose = new iconButton(this);
    mClose->setObjectName(QStringLiteral("cmdClose"));
    mClose->setCaption(Strings::get("bCancel"));
    mClose->setGeometry(20, 352, 108, 28);
    mOK = new iconButton(this);
    mOK->setObjectName(QStringLiteral("cmdOK"));
    mOK->setCaption(Strings::get("bOK"));
    mOK->setGeometry(272, 352, 108, 28);
    for (iconButton* b : {mOK, mClose}) {
        b->setIconSize(-1);
        b->setCaptionPosition(iconButton::CentredText);
        // Clicking a button leaves the keyboard focus on the list.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(mOK, &iconButton::action, this, [this] { cmdOK_action(); });
    connect(mClose, &iconButton::action, this, [this] { cmdClose_action(); });

    const Kestrova* app = Routines::theapp;
    // Without an application object both arguments are empty strings.
    fillList(app ? app->Folder_Threads : QString(), app ? app->mExclude : QString());
}

void frmThreadChoices::fillList(const QString& folder, const QString& exclusions) {
    mList->clear();
    for (const QString& file : ThreadLists::makerFiles(folder, exclusions)) {
        auto* item = new QListWidgetItem(ThreadsFile::listName(file), mList);
        item->setData(FileRole, file);
    }
}

void frmThreadChoices::Event_Activate() {
    mLabel->setText(theCaption);
    // One centred line: a prompt too long for it at 14 points gets smaller type rather than losing
    // both its ends.
    QFont type = mLabel->font();
    // Starts again from 14 points on each showing, so a short prompt after a long one regains its
    // full size. The loop stops at 8 points even if the text is still too wide.
    type.setPointSize(14);
    while (type.pointSize() > 8 && QFontMetrics(type).horizontalAdvance(theCaption) > mLabel->contentsRect().width())
        type.setPointSize(type.pointSize() - 1);
    mLabel->setFont(type);
}

void frmThreadChoices::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

void frmThreadChoices::cmdOK_action() {
    const QList<QListWidgetItem*> chosen = mList->selectedItems();
    // With nothing selected OK does nothing and the window stays open.
    if (chosen.isEmpty()) return;
    Threadname = chosen.first()->data(FileRole).toString();
    accept();
}

void frmThreadChoices::cmdClose_action() {
    // Drops any name left by an earlier OK, so the caller cannot take it for a new choice.
    Threadname.clear();
    reject();
}
