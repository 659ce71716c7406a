/*
 * Edits thread lists kept as ".threads" text files in the application's thread folder.
 * fillLibraries puts their names in the combo box, and Threadnames_Change loads the chosen one
 * into the table through populatethreadlist. Each row holds a number, a name and, in a hidden
 * column, the colour as text. Changes to the rows set bSomethingToSave, which Threadnames_Change
 * checks before it replaces them; savethreads writes them out and clears the flag. Code that
 * changes the combo box blocks its signals and then calls selectLibrary where a list must be
 * loaded, so each load happens once and on purpose.
 */
#include "windows/frmEditThreads.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/SaveTarget.h"
#include "base/Strings.h"
#include "controls/iconButton.h"
#include "platform/ColourChooser.h"
#include "platform/Dialogs.h"
#include "platform/FileReplace.h"
#include "threads/ThreadsFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <exception>

namespace {

// The width the controls were placed for.
constexpr int kDesignWidth = 596;

// This column is hidden, yet its text is the row's real colour: SwatchDelegate paints from it and
// savethreads writes it.
constexpr int kColourColumn = 3;

// Column 0 shows the colour of column 3 and nothing else, not even the selection.
class SwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.column() != 0) {
            QStyledItemDelegate::paint(g, option, index);
            return;
        }
        const QString colour = index.sibling(index.row(), kColourColumn).data().toString();
        g->fillRect(option.rect, Routines::GetRGB(colour));
    }
};

QString withoutQuotes(QString text) {
    return text.remove(u'"');
}

// A number or name that would split or break the line it is written in loses those characters.
QString lineSafe(QString text) {
    // Loading splits a line at every comma, even one between quotes, so a comma cannot be kept:
    // the name Red, dark is saved as Red dark.
    for (QChar c : {QChar(u'"'), QChar(u','), QChar(u'\r'), QChar(u'\n')})
        text.remove(c);
    return text;
}

QString colourText(const QColor& c) {
    // Red is the lowest byte, then green, then blue: (255, 128, 0) gives 255 + 256 * 128 = 33023.
    // populatethreadlist keeps this decimal text as it stands.
    return QString::number(qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue()));
}

// The list name of a file name: its first ".threads" removed, letter case ignored.
QString savedListName(const QString& fileName) {
    const qsizetype at = fileName.indexOf(QLatin1String(".threads"), 0, Qt::CaseInsensitive);
    if (at < 0) return fileName;
    QString name = fileName;
    // Eight is the length of ".threads"; "Wool.THREADS" becomes "Wool".
    return name.remove(at, 8);
}

} // namespace

frmEditThreads::frmEditThreads(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Click on a thread to edit it"));
    setObjectName(QStringLiteral("frmEditThreads"));
    resize(kDesignWidth, 279);
    setMinimumSize(64, 64);
    setModal(true);
    // A close box and a minimise button; no zoom button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    StaticText1 = new QLabel(Strings::get("lManufacturer"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(36, 20, 149, 20);
    Threadnames = new QComboBox(this);
    Threadnames->setObjectName(QStringLiteral("Threadnames"));
    Threadnames->setGeometry(197, 20, 331, 24);
    BevelButton3 = new iconButton(this);
    BevelButton3->setObjectName(QStringLiteral("BevelButton3"));
    BevelButton3->setGeometry(540, 19, 32, 25);
    BevelButton3->setCaption(QString());
    BevelButton3->setLiteIcon(QImage(QStringLiteral(":/sidepanel/trash_lite.png")));
    BevelButton3->setDarkIcon(QImage(QStringLiteral(":/sidepanel/trash_dark.png")));
    BevelButton3->setIconSize(1);
    BevelButton3->setToolTip(QStringLiteral("Delete this thread list"));

    Silks = new QTableWidget(0, 4, this);
    Silks->setObjectName(QStringLiteral("Silks"));
    Silks->setHorizontalHeaderLabels(
        {Strings::get("lColor"), Strings::get("lNumber"), Strings::get("lname"), QString()});
    Silks->setColumnHidden(kColourColumn, true);
    Silks->verticalHeader()->hide();
    Silks->setSelectionBehavior(QAbstractItemView::SelectRows);
    Silks->setSelectionMode(QAbstractItemView::SingleSelection);
    Silks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Silks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Silks->setItemDelegate(new SwatchDelegate(Silks));
    // Without tracking, mouse moves would arrive only while a button is held, and eventFilter
    // could not change the cursor on hover.
    Silks->viewport()->setMouseTracking(true);
    Silks->viewport()->installEventFilter(this);

    BevelButton1 = new QPushButton(QStringLiteral("+"), this);
    BevelButton1->setObjectName(QStringLiteral("BevelButton1"));
    BevelButton2 = new QPushButton(QStringLiteral("-"), this);
    BevelButton2->setObjectName(QStringLiteral("BevelButton2"));
    btnSave1 = new iconButton(this);
    btnSave1->setObjectName(QStringLiteral("btnSave1"));
    btnSave1->setCaption(Strings::get("mFileSaveAs"));
    btnSave = new iconButton(this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setCaption(Strings::get("lSave"));
    btnClose = new iconButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setCaption(Strings::get("mFileClose"));

    connect(Threadnames, &QComboBox::currentIndexChanged, this, [this] { Threadnames_Change(); });
    connect(Silks, &QTableWidget::cellClicked, this, [this](int r, int c) { Silks_CellClick(r, c); });
    connect(Silks, &QTableWidget::itemChanged, this, [this] {
        // Filling the table also raises itemChanged; the loading flag keeps that from counting as
        // an edit.
        if (!loading) bSomethingToSave = true;
    });
    connect(BevelButton1, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
    connect(BevelButton2, &QPushButton::clicked, this, [this] { BevelButton2_Action(); });
    connect(BevelButton3, &iconButton::action, this, [this] { BevelButton3_Action(); });
    connect(btnSave, &iconButton::action, this, [this] { btnSave_Action(); });
    connect(btnSave1, &iconButton::action, this, [this] { btnSave1_action(); });
    connect(btnClose, &iconButton::action, this, [this] { reject(); });

    // Comes last because it loads the first list, which needs the table and the combo box in
    // place.
    fillLibraries();
}

QString frmEditThreads::folder() const {
    return Routines::theapp ? Routines::theapp->Folder_Threads : QString();
}

void frmEditThreads::fillLibraries() {
    // clear and the first addItem both change the current index, and each change would otherwise
    // run Threadnames_Change on a half-filled box.
    Threadnames->blockSignals(true);
    Threadnames->setEnabled(false);
    Threadnames->clear();
    // Files the system marks as hidden are listed too, but names that begin with a dot are dropped
    // below. The ending is matched in any letter case.
    QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString& f) {
                                   return f.startsWith(u'.') ||
                                          !f.toUpper().endsWith(QLatin1String(".THREADS"));
                               }),
                files.end());
    // The order is by character code, so "Zebra" comes before "apple".
    std::sort(files.begin(), files.end());
    for (const QString& f : std::as_const(files))
        Threadnames->addItem(savedListName(f));
    Threadnames->setEnabled(true);
    Threadnames->blockSignals(false);
    if (Threadnames->count() > 0) selectLibrary(0);
}

void frmEditThreads::selectLibrary(int i) {
    Threadnames->blockSignals(true);
    Threadnames->setCurrentIndex(i);
    Threadnames->blockSignals(false);
    // Called directly rather than by the signal, which would stay silent when i is already the
    // current index, as it can be after a list is deleted.
    Threadnames_Change();
}

void frmEditThreads::appendRow(const QString& number, const QString& name, const QString& colour) {
    const int row = Silks->rowCount();
    Silks->insertRow(row);
    // Column 0 gets an empty item; its swatch is drawn from the colour column.
    Silks->setItem(row, 0, new QTableWidgetItem());
    Silks->setItem(row, 1, new QTableWidgetItem(number));
    Silks->setItem(row, 2, new QTableWidgetItem(name));
    Silks->setItem(row, kColourColumn, new QTableWidgetItem(colour));
}

void frmEditThreads::populatethreadlist(const QString& name) {
    // An empty name returns before the table is cleared, so the present rows stay.
    if (name.isEmpty()) return;
    loading = true;
    Silks->setRowCount(0);
    try {
        const QString path = ThreadsFile::findFile(folder(), name + QStringLiteral(".threads"));
        if (!path.isEmpty()) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) throw ThreadsFileError("cannot open");
            QString text = QString::fromUtf8(file.readAll());
            // Windows and old Mac line ends both become a single newline, the first pair before
            // the lone carriage returns, or each Windows line end would count twice.
            text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
            QStringList lines = text.split(u'\n');
            // The newline that ends the file leaves an empty last piece, which would show as a
            // blank row. Blank lines further up do become rows.
            if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
            for (const QString& line : std::as_const(lines)) {
                const QStringList fields = line.split(u',');
                // The line "12","Moss",33023 gives number 12, name Moss and colour text 33023.
                // value() returns an empty string for a missing field, so a short line still makes
                // a row.
                appendRow(withoutQuotes(fields.value(0)), withoutQuotes(fields.value(1)), fields.value(2));
                // STOP in the number field, quoted or not and in any letter case, ends the list:
                // its own row is taken out again and later lines are ignored. A file without it is
                // read to its end.
                if (withoutQuotes(fields.value(0)).compare(QLatin1String("STOP"), Qt::CaseInsensitive) == 0) {
                    Silks->removeRow(Silks->rowCount() - 1);
                    break;
                }
            }
        }
    } catch (const std::exception&) {
        // The rows were cleared before the try, so a file that cannot be opened leaves an empty
        // table. A file that is not found does the same without a message.
        platform::showMessage(Strings::get("msgThreadsFileUnreadable"));
    }
    // Reached after a failure as well; were it left true, later edits would not be noticed.
    loading = false;
}

bool frmEditThreads::savethreads(const QString& name) {
    const QString chosen =
        chooseSaveTarget(QString(), QDir(folder()).filePath(name + QStringLiteral(".threads")),
                         QStringLiteral("threads (*.threads)"), QStringLiteral(".threads"));
    // No chosen file means nothing is written and bSomethingToSave keeps its value, as it does
    // after a failed write.
    if (chosen.isEmpty()) return false;
    QString text;
    for (int r = 0; r < Silks->rowCount(); ++r) {
        auto cell = [&](int c) { return Silks->item(r, c) ? Silks->item(r, c)->text() : QString(); };
        QString colour = cell(kColourColumn);
        colour.remove(u'\r').remove(u'\n');
        text += u'"' + lineSafe(cell(1).trimmed()) + QStringLiteral("\",\"") + lineSafe(cell(2)) +
                QStringLiteral("\",") + colour + u'\n';
    }
    // The end mark at which populatethreadlist stops reading.
    text += QStringLiteral("\"STOP\",\"\",0\n");
    const QByteArray bytes = text.toUtf8();
    QString why;
    if (platform::isReadOnlyFile(chosen)) why = QStringLiteral("the file is read-only");
    // A read-only target is refused here before replaceFileContent is tried; otherwise that call
    // fills in the reason for the log and the message.
    if (!why.isEmpty() || !platform::replaceFileContent(chosen, bytes, &why)) {
        Routines::WriteLog(QStringLiteral("Exception in savethreads could not write ") + chosen + QStringLiteral(": ") +
                           why);
        platform::showMessage(Strings::get("msgThreadListNotSaved") + u'\n' + why, platform::MessageIcon::Warning);
        return false;
    }
    // Cleared before selectLibrary below, which runs Threadnames_Change and would otherwise ask to
    // save the same rows again.
    bSomethingToSave = false;
    const QString saved = savedListName(QFileInfo(chosen).fileName());
    // Saving under a name other than the current one adds it to the box and switches to it; the
    // same name in other letter case counts as the current one.
    if (saved.compare(currentthread, Qt::CaseInsensitive) != 0) {
        currentthread = saved;
        Threadnames->blockSignals(true);
        Threadnames->addItem(saved);
        Threadnames->blockSignals(false);
        selectLibrary(Threadnames->count() - 1);
    }
    return true;
}

void frmEditThreads::Threadnames_Change() {
    // The combo box already shows the new list here, while currentthread and the table still
    // belong to the old one, so saving has to come before the two lines below. Answering no drops
    // the edits.
    if (bSomethingToSave && Routines::ChooseYN(Strings::get("msSaveChangesthread")))
        savethreads(currentthread);
    currentthread = Threadnames->currentText();
    populatethreadlist(currentthread);
    bSomethingToSave = false;
}

void frmEditThreads::Silks_CellClick(int row, int column) {
    if (row < 0 || row >= Silks->rowCount()) return;
    if (column != 0) {
        // The table's own edit triggers are off, so this click is what opens a cell for typing.
        Silks->editItem(Silks->item(row, column));
        return;
    }
    QTableWidgetItem* colour = Silks->item(row, kColourColumn);
    if (!colour) return;
    if (auto chosen = platform::chooseColour(Routines::GetRGB(colour->text()), QString())) {
        colour->setText(colourText(*chosen)); // the table's change marks the list as edited
        // The text changed in the hidden column, but the swatch is drawn in column 0, so the whole
        // view is repainted.
        Silks->viewport()->update();
    }
}

void frmEditThreads::BevelButton1_Action() {
    // "0" is the text colourText gives for black.
    appendRow(Strings::get("lUntitled"), Strings::get("lUntitled"), QStringLiteral("0"));
    Silks->selectRow(Silks->rowCount() - 1);
    bSomethingToSave = true;
}

void frmEditThreads::BevelButton2_Action() {
    const int row = Silks->currentRow();
    // A row can be current without being selected, so both are checked before one is removed.
    if (row < 0 || Silks->selectionModel()->selectedRows().isEmpty()) return;
    Silks->removeRow(row);
    // Removing a row does not raise itemChanged, so the flag is set by hand.
    bSomethingToSave = true;
}

void frmEditThreads::BevelButton3_Action() {
    // The last remaining list cannot be deleted.
    if (Threadnames->count() <= 1) return;
    const QString path =
        ThreadsFile::findFile(folder(), Threadnames->currentText() + QStringLiteral(".threads"));
    // The file goes first: if it is not found or cannot be removed, its name stays in the box.
    if (path.isEmpty() || !QFile::remove(path)) return;
    Threadnames->blockSignals(true);
    Threadnames->removeItem(Threadnames->currentIndex());
    Threadnames->blockSignals(false);
    // The removal above ran with signals blocked, so the table still shows the deleted list until
    // this loads the first one.
    selectLibrary(0);
}

void frmEditThreads::btnSave_Action() {
    savethreads(currentthread);
}

void frmEditThreads::btnSave1_action() {
    // With Alt held the button does nothing. Otherwise it differs from btnSave_Action only in the
    // name it suggests.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) return;
    savethreads(Strings::get("lUntitled"));
}

void frmEditThreads::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The remembered size is applied at the first showing only; a width of 0 means none has been
    // stored yet.
    if (activated) return;
    activated = true;
    if (Kestrova* app = Routines::theapp; app && app->frmEditThreads_w != 0)
        resize(app->frmEditThreads_w, app->frmEditThreads_h);
}

void frmEditThreads::done(int result) {
    // accept and reject both pass through done, so the size is kept for the next editor whichever
    // way this one closes.
    if (Kestrova* app = Routines::theapp) {
        app->frmEditThreads_w = width();
        app->frmEditThreads_h = height();
    }
    QDialog::done(result);
}

// The table follows all four edges; the controls above it keep their place from the top left.
void frmEditThreads::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Leaves 20 pixels at the left, 24 at the right and 46 below for the buttons. At 596 by 279
    // the table is 552 by 180 and the buttons start at 239.
    Silks->setGeometry(20, 53, std::max(40, width() - 44), std::max(40, height() - 99));
    shareColumns();
    // The buttons sit below the table whatever the window's height; the save and close buttons keep
    // to the right edge as the window grows, and all of them shrink in proportion with it.
    const int top = Silks->geometry().bottom() + 7;
    const int w = width();
    // At width 298, half the design width, the save button moves from 360 to 180 and narrows from
    // 100 to 50. At 696 it keeps its 100 and sits at 696 - (596 - 360) = 460.
    auto place = [w, top](QWidget* b, int designLeft, int designWidth, bool right) {
        if (w < kDesignWidth)
            b->setGeometry(designLeft * w / kDesignWidth, top, std::max(1, designWidth * w / kDesignWidth),
                           28);
        else
            b->setGeometry(right ? w - (kDesignWidth - designLeft) : designLeft, top, designWidth, 28);
    };
    place(BevelButton1, 20, 29, false);
    place(BevelButton2, 54, 29, false);
    place(btnSave1, 248, 100, true);
    place(btnSave, 360, 100, true);
    place(btnClose, 472, 100, true);
}

// The swatch, number and name columns share the list's inner width 15 : 30 : 55.
void frmEditThreads::shareColumns() {
    const int cols = Silks->viewport()->width();
    Silks->setColumnWidth(0, cols * 15 / 100);
    Silks->setColumnWidth(1, cols * 30 / 100);
    // The name column takes what rounding leaves, so the three always fill the width: 333 splits
    // into 49, 99 and 185.
    Silks->setColumnWidth(2, cols - cols * 15 / 100 - cols * 30 / 100);
}

bool frmEditThreads::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Silks->viewport()) {
        // The list lays out its inner area after the window's own resize, and again when its
        // scroll bar comes or goes: the columns follow the inner area itself.
        if (event->type() == QEvent::Resize) {
            shareColumns();
        } else if (event->type() == QEvent::MouseMove) {
            const int x = int(static_cast<QMouseEvent*>(event)->position().x());
            // The swatch column has 15 percent of the width: the hand there tells of the colour
            // chooser, the I-beam beyond it of cells that open for typing.
            Silks->viewport()->setCursor(x > 0.15 * Silks->width() ? Qt::IBeamCursor
                                                                   : Qt::PointingHandCursor);
        } else if (event->type() == QEvent::Leave) {
            Silks->viewport()->setCursor(Qt::ArrowCursor);
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool _mnuThread_Action(Kestrova&) {
    try {
        frmEditThreads editor;
        platform::dialogs().runDialog(editor);
        // True means the editor ran, however it was closed; a standard exception is logged and
        // gives false.
        return true;
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("_mnuThread_Action"), QString::fromUtf8(e.what()));
        return false;
    }
}
