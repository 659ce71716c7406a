/*
 * Asks for a new alphabet's name and letter size, and accepts only when the alphabets folder
 * exists and the cleaned name yields a path in it. Each edit of the text runs through cleanName,
 * whose result decides whether OK is enabled. OK cleans the text again, lowers its case and asks
 * before going on with a letter folder that already exists. The result is left in szName and
 * nSize, and nSize is -1 unless OK went through.
 */
#include "windows/AlphaChoice.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/iconButton.h"
#include "formats/AlphabetFiles.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {
constexpr int kAlphabetColumns = 6;
constexpr int kAlphabetRows = 12;
constexpr int kMaxSide = 999;
} // namespace

QList<QSize> AlphaChoice::letterSizes() {
    return {{10, 10}, {10, 12}, {12, 12}, {12, 20}, {15, 15}, {20, 20}, {20, 30}, {30, 30}, {60, 70}, {90, 90}};
}

// Six letters across and twelve down: 10 x 12 letters give 6 * 10 + 1 = 61 by 12 * 12 = 144.
QSize AlphaChoice::sheetSize(QSize letter) {
    // 90 x 90 letters would need 1,080 rows: the sheet keeps 999 and its letters 83 of their rows.
    return {std::min(kAlphabetColumns * letter.width() + 1, kMaxSide),
            std::min(kAlphabetRows * letter.height(), kMaxSide)};
}

QString AlphaChoice::cleanName(const QString& typed) {
    QString name = typed;
    // Only the first of each of these goes; a second one stays in the name.
    for (const QChar c : {u':', u'@', u'$', u'!'}) {
        const qsizetype at = name.indexOf(c);
        if (at >= 0) name.remove(at, 1);
    }
    // Every dot and slash goes, so the name cannot leave the alphabets folder.
    for (const QChar c : {u'.', u'/', u'\\'})
        name.remove(c);
    // Trimmed last, because removing a character can expose a space at either end: ". a" becomes "
    // a" and then "a". Text made only of dots, slashes and spaces comes back empty.
    return name.trimmed();
}

AlphaChoice::AlphaChoice(const QString& alphabetsFolder, QWidget* parent) : QDialog(parent), folder(alphabetsFolder) {
    setObjectName(QStringLiteral("AlphaChoice"));
    setWindowTitle(Strings::get("wNewAlphabet"));
    resize(372, 194);
    setMinimumSize(64, 64);
    StaticText1 = new QLabel(Strings::get("mAlphabetName"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setGeometry(0, 14, 372, 21);
    txtAlphaName = new QLineEdit(this);
    txtAlphaName->setObjectName(QStringLiteral("txtAlphaName"));
    txtAlphaName->setGeometry(46, 47, 276, 32);
    txtAlphaName->setMaxLength(40);
    StaticText2 = new QLabel(Strings::get("wChooseSize"), this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setAlignment(Qt::AlignCenter);
    StaticText2->setGeometry(0, 83, 372, 21);
    cmbSize = new QComboBox(this);
    cmbSize->setObjectName(QStringLiteral("cmbSize"));
    cmbSize->setGeometry(46, 109, 276, 30);
    // Filled in the order of letterSizes(), so the combo box index can serve directly as nSize.
    // Sorting or filtering the entries here would break that link.
    for (const QSize s : letterSizes())
        cmbSize->addItem(QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()));
    cmbSize->setCurrentIndex(0);
    cmdCancel = new iconButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setCaption(Strings::get("bCancel"));
    cmdCancel->setGeometry(73, 155, 100, 28);
    cmdCancel->setFocusPolicy(Qt::NoFocus);
    cmdOK = new iconButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setCaption(QStringLiteral("OK"));
    cmdOK->setGeometry(199, 155, 100, 28);
    cmdOK->setFocusPolicy(Qt::NoFocus);
    // The name field starts empty and textChanged fires only on a change, so the first disabled
    // state has to be set here.
    cmdOK->setEnabled(false);
    setTabOrder(txtAlphaName, cmbSize);
    connect(txtAlphaName, &QLineEdit::textChanged, this, [this] { txtAlphaName_TextChange(); });
    connect(cmdOK, &iconButton::action, this, [this] { cmdOK_action(); });
    connect(cmdCancel, &iconButton::action, this, [this] { cmdCancel_Action(); });
}

void AlphaChoice::txtAlphaName_TextChange() {
    szName = cleanName(txtAlphaName->text());
    cmdOK->setEnabled(!szName.isEmpty());
}

void AlphaChoice::cmdOK_action() {
    szName = cleanName(txtAlphaName->text()).toLower();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        platform::showMessage(Strings::get("msgNoAlphabetsFolder"));
        return;
    }
    const QString letters = alphabetFolder(folder, szName);
    if (letters.isEmpty()) return; // nothing plain was left of the name: OK stays disabled
    // Refusing to overwrite leaves the dialog open, so another name can be typed.
    if (QFileInfo(letters).isDir() && !Routines::ChooseYN(Strings::get("msgFileExistsOverwrite"))) {
        nSize = -1;
        return;
    }
    nSize = cmbSize->currentIndex();
    accept();
}

void AlphaChoice::cmdCancel_Action() {
    nSize = -1;
    reject();
}

// Return and Enter are dropped before QDialog sees them, so neither confirms the dialog. Escape
// takes the Cancel route, which resets nSize before rejecting.
void AlphaChoice::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        cmdCancel_Action();
    else if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        QDialog::keyPressEvent(event);
}
