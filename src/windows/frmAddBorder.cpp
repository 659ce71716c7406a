/*
 * Lists the *.border files of one folder with preview icons and passes the chosen one to a
 * callback that makes the bordered chart. The constructor fills the list once and keeps each full
 * path in its row's user data. OK copies that path to selectedfile before running makeBorder, and
 * the dialog is accepted only when that returns true.
 */
#include "windows/frmAddBorder.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmAddBorder::frmAddBorder(const QString& bordersFolder, QWidget* parent)
    : QDialog(parent), folder(bordersFolder) {
    setObjectName(QStringLiteral("frmAddBorder"));
    setWindowTitle(Strings::get("mAddBorder"));
    auto* layout = new QVBoxLayout(this);
    lstborders = new QListWidget(this);
    lstborders->setObjectName(QStringLiteral("lstborders"));
    lstborders->setIconSize(QSize(92, 60));
    if (!folder.isEmpty()) {
        // The name filter ignores case by default, so ROSE.BORDER is listed too and shows as ROSE
        // once its seven-character suffix is cut.
        const QStringList files =
            QDir(folder).entryList({QStringLiteral("*.border")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString& file : files) {
            // The name without ".border", beside the border's preview tile.
            auto* row = new QListWidgetItem(file.left(file.size() - 7), lstborders);
            row->setData(Qt::UserRole, QDir(folder).filePath(file));
            if (const Kestrova* app = Routines::theapp)
                row->setIcon(QPixmap::fromImage(app->prevborder(QDir(folder).filePath(file))));
        }
    }
    layout->addWidget(lstborders);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    layout->addWidget(buttons);
    connect(btnOK, &QPushButton::clicked, this, &frmAddBorder::btnOK_action);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void frmAddBorder::btnOK_action() {
    // With no row chosen currentRow is -1 and currentItem would be null, so OK then ends as a
    // cancel.
    if (lstborders->currentRow() < 0) {
        reject();
        return;
    }
    selectedfile = lstborders->currentItem()->data(Qt::UserRole).toString();
    // A refused border leaves the dialog open for another choice; the refusal told the user why.
    result = makeBorder && makeBorder(*this);
    if (result) accept();
}
