/*
 * Runs the preferences dialog, which edits settings held in mApp and writes them to the
 * preferences store. The constructor builds the tabs and the strip below them, and Event_Open
 * fills them from mApp. On OK the settings sheet and the estimates are first gathered as a list of
 * changes and then applied together; separate steps follow for symbol set, folders, logo and
 * thread sets before the store is written. Folder and logo choices go into mApp as soon as they
 * are made. openprefs shows the dialog and afterwards refreshes the active chart.
 */
#include "windows/frmPrefs.h"

#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "app/classProperties.h"
#include "base/PreferenceGlobals.h"
#include "base/Preferences.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "platform/Dialogs.h"
#include "windows/PrefsSheet.h"
#include "windows/PrefsStrip.h"
#include "windows/PrefsTabs.h"
#include "windows/pInspector.h"

#include "controls/Theme.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <exception>

namespace {

constexpr int kWidth = 859;
constexpr int kHeight = 596;

iconButton* textButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new iconButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->setCaptionPosition(1);
    b->setIconSize(-1);
    return b;
}

QLabel* rowLabel(QWidget* parent, const char* name, const QString& text, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(20, top, 146, 24);
    return l;
}

QLineEdit* pathField(QWidget* parent, const char* name, int top) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(170, top, 610, 24);
    // The field only displays; its value comes from the browse button beside it.
    f->setEnabled(false);
    return f;
}

iconButton* browseButton(QWidget* parent, const char* name, int top) {
    iconButton* b = textButton(parent, name, QStringLiteral("..."));
    b->setGeometry(786, top, 40, 24);
    return b;
}

// The name a folder field shows: the folder's last part, or the mark for none.
QString folderName(const QString& folder, const QString& none) {
    if (folder.isEmpty()) return none;
    // cleanPath removes a trailing slash first, because fileName returns nothing for a path that
    // ends in one: "/work/Charts/" gives "Charts".
    return QFileInfo(QDir::cleanPath(folder)).fileName();
}

} // namespace

QImage frmPrefs::waitingPicture() {
    QImage pic(20, 20, QImage::Format_ARGB32_Premultiplied);
    pic.fill(Qt::transparent);
    QPainter g(&pic);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    // Eight dots fading round a circle.
    for (int i = 0; i < 8; ++i) {
        g.save();
        g.translate(10, 10);
        // The origin sits in the middle of the picture, so turning by 45 degrees a step spaces the
        // dots evenly. Their opacity falls by 28 each time, from 255 to 255 - 7 * 28 = 59.
        g.rotate(45.0 * i);
        g.setBrush(QColor(0x40, 0x60, 0xA0, 255 - i * 28));
        g.drawEllipse(QRectF(-1.8, -8.5, 3.6, 3.6));
        g.restore();
    }
    return pic;
}

void frmPrefs::ShowContext(Kestrova& app, const QString& page) {
    app.ShowContext(page);
}

frmPrefs::frmPrefs(Kestrova& app, QWidget* parent) : QDialog(parent), mApp(app) {
    setObjectName(QStringLiteral("frmPrefs"));
    setWindowTitle(Strings::get("mPrefs"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);

    mOK = textButton(this, "btnOK", QStringLiteral("OK"));
    mOK->setGeometry(kWidth - 20 - 100, kHeight - 14 - 28, 100, 28);
    mCancel = textButton(this, "btnCancel", Strings::get("mFileClose"));
    mCancel->setGeometry(kWidth - 20 - 100 - 12 - 100, kHeight - 14 - 28, 100, 28);

    mTabs = new QTabWidget(this);
    mTabs->setObjectName(QStringLiteral("preftabs"));
    mTabs->setGeometry(20, 10, 817, 361);
    auto* sheet = new QWidget;
    mInsp = new pInspector(sheet);
    mInsp->setObjectName(QStringLiteral("insp"));
    mTabs->addTab(sheet, Strings::get("mPrefs"));
    // Length: thread per stitch and knot for each fabric count.
    auto* length = new QWidget;
    auto* heading = new QLabel(Strings::get("lenperstitch"), length);
    heading->setObjectName(QStringLiteral("StaticText41"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(241, 8, 335, 22);
    // One row for each fabric count, in the order of PrefsEstimates::counts(). fillEstimates and
    // btnOK_action index both by the same row number, so the rows must not be sorted or removed.
    mEstimates = new QTableWidget(int(PrefsEstimates::counts().size()), 3, length);
    mEstimates->setObjectName(QStringLiteral("lstStimates"));
    mEstimates->setGeometry(20, 36, 777, 227);
    mEstimates->setShowGrid(false);
    mEstimates->verticalHeader()->hide();
    mEstimates->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Cells do not open for editing by themselves; lstStimates_CellClick starts the editor, which
    // keeps column 0 fixed.
    mEstimates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mEstimates->setSelectionBehavior(QAbstractItemView::SelectRows);
    mEstimates->setSelectionMode(QAbstractItemView::SingleSelection);
    mMultiply = new QCheckBox(Strings::lookup(QStringLiteral("Routines.lMultiply")), length);
    mMultiply->setObjectName(QStringLiteral("chkMultiply"));
    mMultiply->setGeometry(20, 275, 412, 20);
    mTabs->addTab(length, Strings::get("msEstLength"));
    connect(mEstimates, &QTableWidget::cellClicked, this,
            [this](int row, int column) { lstStimates_CellClick(row, column); });

    // Thread Sets: which sets the thread windows offer, and the one motifs take their threads from.
    auto* sets = new QWidget;
    mThreadSets = new QTableWidget(0, 3, sets);
    mThreadSets->setObjectName(QStringLiteral("lstThreadsExclude"));
    mThreadSets->setGeometry(8, 8, 817 - 24, 361 - 60);
    mThreadSets->setShowGrid(false);
    mThreadSets->verticalHeader()->hide();
    mThreadSets->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mThreadSets->setSelectionBehavior(QAbstractItemView::SelectRows);
    mThreadSets->setSelectionMode(QAbstractItemView::SingleSelection);
    mThreadSets->setColumnWidth(0, int((817 - 24) * 0.70));
    mThreadSets->setColumnWidth(1, int((817 - 24) * 0.15));
    mThreadSets->horizontalHeader()->setStretchLastSection(true);
    mTabs->addTab(sets, QStringLiteral("Thread Sets"));
    connect(mThreadSets, &QTableWidget::cellClicked, this,
            [this](int row, int column) { lstThreadsExclude_CellClick(row, column); });

    // Discontinued: thread numbers picture import leaves out.
    auto* discontinued = new QWidget;
    auto* info = new QLabel(Strings::get("szDiscText"), discontinued);
    info->setObjectName(QStringLiteral("lblInfo"));
    info->setWordWrap(true);
    info->setGeometry(8, 8, 817 - 24, 60);
    mExcludes = new QPlainTextEdit(discontinued);
    mExcludes->setObjectName(QStringLiteral("lstExcludes"));
    mExcludes->setGeometry(8, 72, 817 - 24, 361 - 72 - 40);
    mTabs->addTab(discontinued, QStringLiteral("Discontinued"));
    mTabs->setCurrentIndex(0);
    // Set after the tabs are added, because the sheet's height is what the tab bar leaves of the
    // 361 pixels.
    mInsp->setGeometry(0, 0, 817 - 8, mTabs->height() - mTabs->tabBar()->sizeHint().height() - 8);

    // The strip under the tabs: symbol set, chart, motif and stitched-view folders, logo.
    int top = 10 + 361 + 8;
    // Rows are 30 pixels apart, from 379 for the symbol set to 499 for the logo; with a height of
    // 24 the last ends at 523, above the buttons at 554.
    rowLabel(this, "lblSym", QStringLiteral("Symbol Set"), top);
    mSymbolset = new QComboBox(this);
    mSymbolset->setObjectName(QStringLiteral("mnuSymbolset"));
    mSymbolset->setGeometry(170, top, 191, 24);
    top += 30;
    rowLabel(this, "StaticText4", Strings::get("lDefFolder"), top);
    mFolder = pathField(this, "strFolder", top);
    mFolderButton = browseButton(this, "BevelButton1", top);
    top += 30;
    rowLabel(this, "Label1", QStringLiteral("Motif Folder"), top);
    mMotFolder = pathField(this, "strMotFolder", top);
    mMotFolderButton = browseButton(this, "btnMotFolder", top);
    top += 30;
    rowLabel(this, "Label2", QStringLiteral("StitchView Folder"), top);
    mStitchFolder = pathField(this, "strStitchviewFolder", top);
    mStitchFolderButton = browseButton(this, "btnStitchfolder", top);
    top += 30;
    rowLabel(this, "StaticText7", QStringLiteral("Logo"), top);
    mLogo = pathField(this, "strLogo", top);
    mLogoButton = browseButton(this, "BrowseLogo", top);
    connect(mFolderButton, &iconButton::action, this, [this] { BevelButton1_action(); });
    connect(mMotFolderButton, &iconButton::action, this, [this] { btnMotFolder_action(); });
    connect(mStitchFolderButton, &iconButton::action, this, [this] { btnStitchfolder_action(); });
    connect(mLogoButton, &iconButton::action, this, [this] { BrowseLogo_action(); });

    connect(mOK, &iconButton::action, this, [this] { btnOK_action(); });
    connect(mCancel, &iconButton::action, this, [this] { btnCancel_Action(); });
    connect(mTabs, &QTabWidget::currentChanged, this, [this](int index) { preftabs_Change(index); });

    Event_Open();
}

frmPrefs::~frmPrefs() = default;

void frmPrefs::Event_Open() {
    mSymbolset->clear();
    // Row 0 is reserved for the default set: symbolSetStep turns it into an empty name. It also
    // remains selected when the remembered set is not among the names found.
    mSymbolset->addItem(QStringLiteral("Default"));
    mSymbolset->setCurrentIndex(0);
    for (const QString& name : PrefsStrip::symbolSets(mApp.folder_support)) {
        mSymbolset->addItem(name);
        if (name.compare(mApp.userselectedfont, Qt::CaseInsensitive) == 0)
            mSymbolset->setCurrentIndex(mSymbolset->count() - 1);
    }
    mProps = std::make_unique<classProperties>();
    // fill also reports where the toolbar and icon rows landed; btnOK_action passes these
    // positions back to PrefsSheet::read, so they must belong to the sheet now shown.
    const PrefsSheet::Positions at = PrefsSheet::fill(mApp, *mProps);
    idxToolbar = at.idxToolbar;
    idxIcon = at.idxIcon;
    mInsp->Put_Properties(*mProps);
    mInsp->UseHeading(false);
    mMultiply->setChecked(mApp.optMultiply);
    fillEstimates();
    mFolder->setText(folderName(mApp.folder_mycharts, QStringLiteral("?")));
    mStitchFolder->setText(folderName(mApp.folder_stitchedviews, QString()));
    mMotFolder->setText(folderName(mApp.folder_myMotifs, QStringLiteral("?")));
    fillThreadSets();
    mExcludes->setPlainText(mApp.mExclusions ? PrefsThreadSets::discontinuedText(*mApp.mExclusions)
                                             : QString());
    mLogo->setText(mApp.logoname);
    // Kept so that folderAndLogoStep can go back to it when a newly chosen picture cannot be read.
    mStoredLogo = mApp.logoname;
}

void frmPrefs::fillEstimates() {
    mEstimates->setHorizontalHeaderLabels(
        {Strings::get("lSize2"), Strings::get("tFullStitch"), Strings::get("tFK1")});
    const auto& counts = PrefsEstimates::counts();
    for (int r = 0; r < int(counts.size()); ++r) {
        const QString tag = QString::fromLatin1(counts[size_t(r)].tag);
        auto* size = new QTableWidgetItem(PrefsEstimates::label(tag, mApp.bMetric));
        size->setData(Qt::UserRole, tag);
        size->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        mEstimates->setItem(r, 0, size);
        // One string holds both lengths for a count; the two columns show its stitch and knot
        // parts, and btnOK_action joins them again with pairOf.
        const QString pair = *counts[size_t(r)].global;
        mEstimates->setItem(r, 1, new QTableWidgetItem(PrefsEstimates::shownStitch(pair)));
        mEstimates->setItem(r, 2, new QTableWidgetItem(PrefsEstimates::shownKnot(pair)));
    }
}

bool frmPrefs::lstStimates_CellClick(int row, int column) {
    if (column <= 0 || row < 0 || row >= mEstimates->rowCount()) return false;
    QTableWidgetItem* cell = mEstimates->item(row, column);
    // editItem works in spite of NoEditTriggers, which only stops editing that clicks and keys
    // would start, but the cell must carry the editable flag.
    cell->setFlags(cell->flags() | Qt::ItemIsEditable);
    mEstimates->editItem(cell);
    return false;
}

void frmPrefs::fillThreadSets() {
    mThreadSets->setHorizontalHeaderLabels(
        {Strings::get("ldescription"), Strings::get("WVisible"), Strings::get("wUseforMotifs")});
    const auto rows = PrefsThreadSets::rows(mApp.Folder_Threads, mApp.mExclude, mApp.mMotifThreads);
    const bool dark = Theme::isMyDarkMode();
    mThreadSets->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const QColor text = row.isPalette ? QColor(192, 192, 192)
                            : dark        ? QColor(255, 255, 255)
                                          : QColor(0, 0, 0);
        // Builds one cell. Only a cell with box set gets the checkable flag, and that flag is what
        // lstThreadsExclude_CellClick and threadSetStep test to tell a row with a motif box from
        // one without.
        auto make = [&](const QString& caption, bool box, bool ticked) {
            auto* it = new QTableWidgetItem(caption);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                         (box ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
            if (box) it->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            it->setForeground(text);
            if (dark) it->setBackground(QColor(0, 0, 0));
            return it;
        };
        mThreadSets->setItem(r, 0, make(row.name, false, false));
        mThreadSets->setItem(r, 1, make(QString(), true, row.visible));
        mThreadSets->setItem(r, 2, make(QString(), row.hasMotifBox, row.motif));
    }
    mThreadSets->clearSelection();
    // Leaves no row current, so none looks chosen when the tab opens.
    mThreadSets->setCurrentCell(-1, -1);
}

bool frmPrefs::lstThreadsExclude_CellClick(int row, int column) {
    if (column != 2 || row < 0 || row >= mThreadSets->rowCount()) return false;
    // Makes the motif boxes act as one choice: ticking a box clears the others. The clicked row is
    // skipped, so unticking it is possible and leaves no set chosen.
    for (int r = 0; r < mThreadSets->rowCount(); ++r) {
        QTableWidgetItem* box = mThreadSets->item(r, 2);
        if (r != row && (box->flags() & Qt::ItemIsUserCheckable) && box->checkState() == Qt::Checked)
            box->setCheckState(Qt::Unchecked);
    }
    return false;
}

void frmPrefs::threadSetStep() {
    // Rebuilds the rows from the table, since the user's ticks exist only there until now. A row
    // without a motif box counts as not chosen, whatever its check state.
    QList<PrefsThreadSets::Row> rows;
    for (int r = 0; r < mThreadSets->rowCount(); ++r) {
        PrefsThreadSets::Row row;
        row.name = mThreadSets->item(r, 0)->text();
        row.visible = mThreadSets->item(r, 1)->checkState() == Qt::Checked;
        row.hasMotifBox = mThreadSets->item(r, 2)->flags() & Qt::ItemIsUserCheckable;
        row.motif = row.hasMotifBox && mThreadSets->item(r, 2)->checkState() == Qt::Checked;
        rows.append(row);
    }
    mApp.mExclude = PrefsThreadSets::exclusionText(rows);
    mApp.mMotifThreads = PrefsThreadSets::motifText(rows);
    // The texts are set in mApp even when there is no store. With one, this has to run before
    // btnOK_action calls writeFile.
    if (Preferences* prefs = Routines::Brenn_Prefs) {
        prefs->SetPref(QStringLiteral("ExcludeThreads"), mApp.mExclude);
        prefs->SetPref(QStringLiteral("MotifThreads"), mApp.mMotifThreads);
    }
}

void frmPrefs::discontinuedStep() {
    // The numbers are exactly the lines now in the text: a deleted line is no longer discontinued.
    mApp.mExclusions = PrefsThreadSets::discontinuedFrom(mExcludes->toPlainText());
}

void frmPrefs::BevelButton1_action() {
    const QString folder = platform::dialogs().chooseFolder(QString(), QString());
    if (folder.isEmpty()) return;
    // The folder takes effect in mApp at once, while the DefFolder preference is set only by OK.
    // An empty answer leaves everything as it was.
    mApp.folder_mycharts = folder;
    mFolder->setText(folderName(folder, QStringLiteral("?")));
}

void frmPrefs::btnMotFolder_action() {
    const QString folder = platform::dialogs().chooseFolder(QString(), QString());
    if (folder.isEmpty()) return;
    mApp.folder_myMotifs = folder;
    mMotFolder->setText(folderName(folder, QStringLiteral("?")));
}

void frmPrefs::btnStitchfolder_action() {
    const QString folder = platform::dialogs().chooseFolder(QString(), QString());
    // This folder must also exist as a directory; otherwise the old one stays.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
    mApp.folder_stitchedviews = folder;
    mStitchFolder->setText(folderName(folder, QString()));
}

void frmPrefs::BrowseLogo_action() {
    const QString file = platform::dialogs().openFile(
        QString(), QString(), QStringLiteral("Pictures (*.png *.jpg *.gif *.tiff *.jpeg *.bmp *.pdf)"));
    // A path the test refuses leaves the present logo. Whether the picture can really be read is
    // found out in folderAndLogoStep.
    if (!PrefsStrip::isLogoFile(file)) return;
    mApp.logoname = QFileInfo(file).absoluteFilePath();
    mLogo->setText(mApp.logoname);
}

void frmPrefs::symbolSetStep() {
    const QString remembered = mApp.userselectedfont;
    // A set is kept under its own name, whatever its picture type.
    const int row = mSymbolset->currentIndex();
    // Row 0, or -1 for no row, gives an empty name. dosymbols is skipped only when a named set is
    // chosen again: "Classic" remembered and "classic" in the list count as the same. For the
    // default it runs each time.
    mApp.userselectedfont = row > 0 ? mSymbolset->itemText(row) : QString();
    if (row <= 0 || mApp.userselectedfont.compare(remembered, Qt::CaseInsensitive) != 0)
        mApp.dosymbols(false, true);
}

void frmPrefs::folderAndLogoStep() {
    Preferences* prefs = Routines::Brenn_Prefs;
    // The field shows "?" when no folder is set, so its text alone does not prove there is one;
    // the path itself must be non-empty and lead to an existing directory, or the preference is
    // left alone.
    if (prefs && !mFolder->text().isEmpty() && !mApp.folder_mycharts.isEmpty() &&
        QFileInfo(mApp.folder_mycharts).isDir())
        prefs->SetPref(QStringLiteral("DefFolder"), QFileInfo(mApp.folder_mycharts).absoluteFilePath());
    if (mApp.logoname.isEmpty()) return;
    QString error;
    // Only a picture that can be read replaces mLogopic; on failure mLogopic keeps its old value.
    const QImage logo = PrefsStrip::readLogo(mApp.logoname, &error);
    if (!logo.isNull()) {
        mApp.mLogopic = logo;
        return;
    }
    platform::showMessage(Strings::get("msgLogoUnusable") + error, platform::MessageIcon::Warning);
    // A refused choice does not replace the logo the user had.
    if (mApp.logoname != mStoredLogo) {
        mApp.logoname = mStoredLogo;
        mLogo->setText(mStoredLogo);
    }
}

// Undoes the waiting look that btnOK_action gives the button. Both early returns there must call
// this, or the dialog would stay open with a pushed button that has no caption.
void frmPrefs::restoreOKButton() {
    mOK->setIcon(QImage());
    mOK->setDarkIcon(QImage());
    mOK->CaptionVisible = true;
    mOK->IsPushed = false;
    mOK->setCaption(QStringLiteral("OK"));
    mOK->update();
}

void frmPrefs::btnOK_action() {
    // Compared after the changes are applied, so that the toolbars are set up again only when this
    // setting really changed.
    const int rememberedCaptions = mApp.toolbarshortcuts;
    // An estimate being typed ends with its text in the cell.
    if (QWidget* focus = QApplication::focusWidget(); focus && mEstimates->isAncestorOf(focus)) setFocus();
    mOK->setIcon(waitingPicture());
    mOK->setDarkIcon(waitingPicture());
    mOK->setIconSize(iconButton::Icon20);
    mOK->CaptionVisible = false;
    mOK->IsPushed = true;
    mOK->setCaption(QString());
    // repaint shows the waiting look now, not at the next return to the event loop. User input is
    // held back while events are processed, so a second click on OK cannot start this method again
    // from inside itself.
    mOK->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Everything is read before anything changes, so a row that cannot be read leaves the
    // application as it was.
    auto fresh = std::make_unique<classProperties>();
    try {
        // The sheet is read into a new object, and mProps is replaced only after success, so a
        // failed attempt keeps the old one.
        mInsp->Get_Properties(*fresh);
        // The list of families is fetched when first needed and kept for later attempts.
        if (fontFamilies.isEmpty()) fontFamilies = QFontDatabase::families();
        if (Routines::bDebug)
            Routines::WriteLog(QStringLiteral("In OK Prefs Cell 1 = ") + mEstimates->item(0, 1)->text());
        auto changes = PrefsSheet::read(mApp, *fresh, {idxToolbar, idxIcon}, fontFamilies);
        // The estimates go back before the sheet's rows, as typed but for their first comma.
        const auto& counts = PrefsEstimates::counts();
        std::vector<PrefsSheet::Change> estimates;
        for (int r = 0; r < int(counts.size()); ++r) {
            const QString pair =
                PrefsEstimates::pairOf(mEstimates->item(r, 1)->text(), mEstimates->item(r, 2)->text());
            QString* global = counts[size_t(r)].global;
            // Pointer and text are captured by value, because the change runs in
            // PrefsSheet::apply, after the variables of this pass of the loop are gone.
            estimates.push_back([global, pair](Kestrova&) { *global = pair; });
            if (r == 1 && Routines::bDebug)
                estimates.push_back([](Kestrova&) {
                    Routines::WriteLog(QStringLiteral("In OK Prefs after change Estimate1 = ") + Routines::Estimate1);
                });
        }
        const bool multiply = mMultiply->isChecked();
        estimates.push_back([multiply](Kestrova& a) { a.optMultiply = multiply; });
        changes.insert(changes.begin(), estimates.begin(), estimates.end());
        PrefsSheet::apply(mApp, changes);
    } catch (const PrefsSheet::Cancelled&) {
        // The user keeps the dialog to correct the font.
        restoreOKButton();
        return;
    } catch (const std::exception& e) {
        restoreOKButton();
        Routines::WriteLog(QStringLiteral("Exception in prefs OK ") + QString::fromUtf8(e.what()));
        return;
    }
    mProps = std::move(fresh);
    symbolSetStep();
    if (mApp.bShowContext) ShowContext(mApp, QStringLiteral("prefs"));

    if (Preferences* prefs = Routines::Brenn_Prefs) {
        // storeKeys is given mApp to work from, so it has to follow apply and symbolSetStep. It
        // and the two steps after it must come before writeFile, or their values would miss this
        // save.
        PrefsSheet::storeKeys(mApp, *prefs);
        folderAndLogoStep();
        threadSetStep();
        // A failed write is reported but does not stop the rest: the settings already apply in
        // mApp and the dialog closes.
        if (QString why; !prefs->writeFile(&why))
            platform::showMessage(Strings::get("msgPrefsWriteFailed") + QStringLiteral("\n\n") + why,
                                  platform::MessageIcon::Warning);
    }
    // This stands outside the block above, so the list is taken over even when there is no
    // preferences store.
    discontinuedStep();
    mApp.settingsChanged();
    if (mApp.toolbarshortcuts != rememberedCaptions) refreshToolbars();
    accept();
}

void frmPrefs::refreshToolbars() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Goes through the application's top-level windows and not through the charts array;
    // qobject_cast gives null for those that are not chart windows.
    for (QWidget* w : windows) {
        auto* win = qobject_cast<DesignWindow*>(w);
        if (!win) continue;
        if (QKBar* bar = win->MainToolbar()) bar->setShowCaptions(mApp.toolbarshortcuts != 0);
        win->SetupBars(false);
        win->ShowToolbars(true, false);
    }
}

void frmPrefs::btnCancel_Action() {
    reject();
}

// Index 1 is the thread length tab by the order of the addTab calls; a tab put in before it would
// need a new number here.
void frmPrefs::preftabs_Change(int index) {
    // Over this modal dialog the page must come in front of it, or it could take no clicks.
    if (index == 1) mApp.ShowContext(QStringLiteral("estimate"), this);
}

void frmPrefs::keyPressEvent(QKeyEvent* event) {
    // Keys the controls leave go no further; Escape closes as Close does.
    if (event->key() == Qt::Key_Escape) btnCancel_Action();
    event->accept();
}

void frmPrefs::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange arrives on losing activation as well; isActiveWindow limits the refresh to
    // gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        mInsp->Adjust_Columns();
        mInsp->viewport()->update();
    }
}

// The inner block destroys the dialog before the chart is refreshed. That refresh follows both OK
// and Cancel, since the result of runDialog is not looked at.
void openprefs(Kestrova& app) {
    {
        frmPrefs dialog(app);
        ContextHelp::keepOver(dialog);
        platform::dialogs().runDialog(dialog);
    }
    const int slot = app.iActiveDoc;
    // iActiveDoc may name no chart, and the slot may hold null; both cases skip the refresh.
    if (slot >= 0 && slot < Kestrova::kMaxCharts)
        if (DesignWindow* win = app.charts[size_t(slot)]) win->Resize_handler(false);
}
