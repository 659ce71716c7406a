#include "crafts/ui/FRMTUNISIAN.h"

#include "app/Kestrova.h"
#include "base/Strings.h"
#include "design/DesignWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

FRMTUNISIAN::FRMTUNISIAN(Kestrova* app, bool forPrinting, DesignWindow* parent)
    : QDialog(parent), bForPrinting(forPrinting), parentwin(parent) {
    setObjectName(QStringLiteral("FRMTUNISIAN"));
    setWindowTitle(Strings::get("wTunisian"));
    if (app) {
        method = std::clamp(app->nTunMethod, 0, 2);
        sequence = std::clamp(app->nTunSeq, 0, 5);
        ident = std::clamp(app->nTunIdent, 0, 4);
        bTopDown = app->nTunTopDown == 1;
    }
    // Corner-to-corner work is always worked as it stands, from the bottom up.
    if (sequence >= 4) {
        method = 2;
        bTopDown = false;
    }

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Strings::get("lTunisianTitle"), this));
    txtTitle = new QLineEdit(this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    row->addWidget(txtTitle);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(Strings::get("bCancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK = new QPushButton(Strings::get("bTunisianText"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK1 = new QPushButton(Strings::get("bTunisianPdf"), this);
    cmdOK1->setObjectName(QStringLiteral("cmdOK1"));
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdOK1);
    layout->addLayout(buttons);
    // The PDF-only command offers no text file; colour blocks have no text either.
    cmdOK->setVisible(!bForPrinting);
    cmdOK->setEnabled(ident != 3);
    cmdOK1->setDefault(true);

    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Cancelled = true;
        reject();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { finish(true); });
    connect(cmdOK1, &QPushButton::clicked, this, [this] { finish(false); });
}

void FRMTUNISIAN::finish(bool toText) {
    Cancelled = false;
    ToText = toText;
    // Only the PDF carries a title.
    TheTitle = toText ? QString() : txtTitle->text();
    accept();
}
