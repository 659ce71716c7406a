#include "import/ui/frmImport.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/MiniScroll.h"
#include "controls/RangeSelectors.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "design/ToolbarPictures.h"
#include "import/CropMask.h"
#include "import/ImportSetup.h"
#include "import/PaletteCalculatorLibrary.h"
#include "import/ui/ImportChart.h"
#include "import/ui/frmImageeditor.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScrollBar>
#include <QTreeWidget>

#include <exception>

namespace {

constexpr int kCanvasUnits = 258;

const import::PaletteCalculatorLibrary& installedCalculator() {
    static const import::PaletteCalculatorLibrary library;
    return library;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 100) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, w, 20);
    QFont f = l->font();
    f.setPointSize(10);
    l->setFont(f);
    return l;
}

iconButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y, float size = 0) {
    auto* b = new iconButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, 100, 28);
    b->setCaption(caption);
    if (size > 0) b->setTextSize(size);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

zPopupMenu* popup(QWidget* parent, const char* name, int x, int y, int w = 220) {
    auto* p = new zPopupMenu(parent);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(x, y, w, 22);
    return p;
}

MiniScroll* miniScroll(QWidget* parent, const char* name, int x, int y, qint64 min, qint64 max, qint64 value) {
    auto* s = new MiniScroll(parent);
    s->setObjectName(QLatin1String(name));
    s->setGeometry(x, y, 220, 18);
    s->min = min;
    s->max = max;
    s->value = value;
    s->buttonwidth = 18;
    s->AmountColor = QColor(144, 144, 255);
    s->UnusedColor = QColor(192, 192, 192);
    s->SliderColor = QColor(255, 255, 255);
    return s;
}

frmImport* ownerOf(QWidget* w) {
    return qobject_cast<frmImport*>(w->window());
}

} // namespace

// ---- canvas ----

ImportCanvas::ImportCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Canvas1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImportCanvas::paintEvent(QPaintEvent*) {
    frmImport* f = ownerOf(this);
    if (!f) return;
    const QImage off = f->canvasPicture();
    QPainter p(this);
    p.drawImage(QRect(0, 0, width(), width()), off);
}

void ImportCanvas::mousePressEvent(QMouseEvent* event) {
    frmImport* f = ownerOf(this);
    mDragging = f && f->Canvas1_MouseDown(int(event->position().x()), int(event->position().y()));
}

void ImportCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!mDragging) return;
    if (frmImport* f = ownerOf(this)) f->Canvas1_MouseDrag(int(event->position().x()), int(event->position().y()));
}

void ImportCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!mDragging) return;
    mDragging = false;
    if (frmImport* f = ownerOf(this)) f->Canvas1_MouseUp(int(event->position().x()), int(event->position().y()));
}

// ---- window ----

frmImport::frmImport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(Strings::get("wImport"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(1000, 456);
    if (Kestrova* app = Routines::theapp) {
        threadsFolder = app->Folder_Threads;
        exclusions = app->mExclude;
        threadExclusions = app->mExclusions;
        preferredCount = app->dfDefHPI;
        metric = app->bMetric;
    }

    StaticText3 = label(this, "StaticText3", Strings::get("lWidth"), 320, 21);
    lstPalettes = new QListWidget(this);
    lstPalettes->setObjectName(QStringLiteral("lstPalettes"));
    lstPalettes->setGeometry(320, 262, 317, 95);
    lstPalettes->setSelectionMode(QAbstractItemView::SingleSelection);
    lstPalettes->setIconSize(QSize(20, 20));
    btnOK = button(this, "btnOK", QStringLiteral("OK"), 879, 416, 12);
    PushButton1 = button(this, "PushButton1", Strings::get("bCancel"), 768, 416, 12);
    StaticText16 = label(this, "StaticText16", Strings::get("lMaxColors"), 320, 154);
    // The fabric count and colour limit are held by controls the user never sees; the popups set them.
    slihpi = new QScrollBar(Qt::Horizontal, this);
    slihpi->setObjectName(QStringLiteral("slihpi"));
    slihpi->setRange(1, 100);
    slihpi->setValue(14);
    slihpi->setSingleStep(1);
    slihpi->setPageStep(10);
    slihpi->hide();
    StaticText19 = label(this, "StaticText19", Strings::get("lStitchin"), 320, 98);
    StaticText20 = label(this, "StaticText20", Strings::get("lborder"), 320, 126);
    progbar = new QProgressBar(this);
    progbar->setObjectName(QStringLiteral("progbar"));
    progbar->setGeometry(21, 384, 951, 16);
    progbar->setRange(0, 100);
    progbar->setValue(100);
    progbar->setTextVisible(false);
    StaticText21 = label(this, "StaticText21", Strings::get("lUsingthese"), 320, 240, 300);
    lblmax = new QLabel(QStringLiteral("40"), this);
    lblmax->setObjectName(QStringLiteral("lblmax"));
    lblmax->setAlignment(Qt::AlignRight);
    lblmax->hide();
    lblWidth = new QLineEdit(this);
    lblWidth->setObjectName(QStringLiteral("lblWidth"));
    lblWidth->setGeometry(427, 44, 220, 22);
    lblWidth->setReadOnly(true);
    lblWidth->setEnabled(false);
    lblWidth->setAlignment(Qt::AlignCenter);
    lblWidth->setFocusPolicy(Qt::NoFocus);
    Canvas1 = new ImportCanvas(this);
    Canvas1->setGeometry(21, 21, kCanvasUnits, kCanvasUnits);
    chkDither = new QCheckBox(Strings::get("mDither"), this);
    chkDither->setObjectName(QStringLiteral("chkDither"));
    chkDither->setGeometry(490, 154, 150, 22);
    chkDither->setChecked(true);
    sliwidth = miniScroll(this, "sliwidth", 427, 21, 10, 990, 200);
    scrmaxcol = miniScroll(this, "scrmaxcol", 427, -100, 3, 220, 220);
    scrmaxcol->hide();
    previewButton = button(this, "previewButton", Strings::get("lPreviewverb"), 179, 340);
    BevelButton1 = button(this, "BevelButton1", Strings::get("mEdit").remove(u'&'), 21, 340);
    StaticText191 = label(this, "StaticText191", Strings::get("tSaturation"), 320, 182);
    btnCancel2 = button(this, "btnCancel2", Strings::get("Reset"), 21, 416);
    sliHpi2 = popup(this, "sliHpi2", 427, 98);
    popBorder = popup(this, "popBorder", 427, 126);
    popMax = popup(this, "popMax", 427, 154, 56);
    popSaturate = popup(this, "popSaturate", 427, 182);
    chkBeads = popup(this, "chkBeads", 427, 210);
    cropper = popup(this, "cropper", 21, 308, 258);
    List_o_colors = new QTreeWidget(this);
    List_o_colors->setObjectName(QStringLiteral("List_o_colors"));
    List_o_colors->setGeometry(680, 20, 300, 353);
    List_o_colors->setColumnCount(3);
    List_o_colors->setHeaderHidden(true);
    List_o_colors->setRootIsDecorated(false);
    List_o_colors->setSelectionMode(QAbstractItemView::NoSelection);
    List_o_colors->setColumnWidth(0, 20);
    List_o_colors->setColumnWidth(1, 50);
    List_o_colors->header()->setStretchLastSection(true);
    hsel = new HorizSelector(this);
    hsel->setObjectName(QStringLiteral("hsel"));
    hsel->setGeometry(21, 281, kCanvasUnits, 18);
    vsel = new VertSelector(this);
    vsel->setObjectName(QStringLiteral("vsel"));
    vsel->setGeometry(281, 21, 16, kCanvasUnits);

    connect(lstPalettes, &QListWidget::currentRowChanged, this, [this] { lstPalettes_Change(); });
    connect(btnOK, &iconButton::action, this, &frmImport::btnOK_action);
    connect(PushButton1, &iconButton::action, this, &frmImport::PushButton1_Action);
    connect(slihpi, &QScrollBar::valueChanged, this, [this] { dovalues(false); });
    connect(sliwidth, &MiniScroll::Changing, this, [this] { dovalues(false); });
    connect(sliwidth, &MiniScroll::Changed, this, [this] { dovalues(false); });
    connect(scrmaxcol, &MiniScroll::Changed, this, &frmImport::scrmaxcol_Changed);
    connect(previewButton, &iconButton::action, this, &frmImport::previewButton_action);
    connect(BevelButton1, &iconButton::action, this, &frmImport::BevelButton1_Action);
    connect(btnCancel2, &iconButton::action, this, &frmImport::btnCancel2_Action);
    connect(sliHpi2, &zPopupMenu::Change, this, &frmImport::sliHpi2_Change);
    connect(popBorder, &zPopupMenu::Change, this, &frmImport::popBorder_Change);
    connect(popMax, &zPopupMenu::Change, this, &frmImport::popMax_Change);
    connect(cropper, &zPopupMenu::Change, this, &frmImport::cropper_Change);
    connect(List_o_colors, &QTreeWidget::itemChanged, this, &frmImport::colourItemChanged);
    connect(hsel, &HorizSelector::MouseMoved, Canvas1, qOverload<>(&QWidget::update));
    connect(vsel, &VertSelector::MouseMoved, Canvas1, qOverload<>(&QWidget::update));
}

frmImport::~frmImport() = default;

void frmImport::Init_stuff() {
    if (Routines::bDebug) Routines::WriteLog(QStringLiteral("window initialising "));
    sliwidth->setEnabled(false);
    if (!pic.isNull()) sliwidth->value = import::startingWidth(pic.size());
    keepWidthInReach();
    sliwidth->setEnabled(true);
    slihpi->setValue(14);

    sliHpi2->DeleteAllRows();
    sliHpi2->List = import::fabricCountCaptions();
    const int fabricRow = import::fabricRowFor(preferredCount);
    if (fabricRow >= 0) sliHpi2->setListIndex(fabricRow);
    popBorder->DeleteAllRows();
    popBorder->List = import::borderCaptions();
    popBorder->setListIndex(0);
    popMax->DeleteAllRows();
    popMax->List = import::colourLimitCaptions();
    popMax->setListIndex(0);
    popSaturate->DeleteAllRows();
    popSaturate->List = import::saturationCaptions();
    popSaturate->setListIndex(0);
    chkBeads->DeleteAllRows();
    chkBeads->List = {Strings::get("lAsStitches"), Strings::get("lAsBeads"), Strings::get("lAsBeads2"),
                      Strings::get("PlasticType")};
    chkBeads->setListIndex(0);
    cropper->DeleteAllRows();
    cropper->List = {Strings::get("tMaskNone"), Strings::get("tMaskRect"), Strings::get("tMaskOval"),
                     Strings::get("tMaskFree")};
    cropper->setListIndex(0);

    // Listing selects the first row; with the list disabled that does not load it, the fill below does once.
    lstPalettes->setEnabled(false);
    display_palettes();
    lstPalettes->setEnabled(true);
    fill_list_with_selected();
    dovalues(false);
    if (!pic.isNull()) {
        const QSize box = import::thumbnailBox(pic.size());
        newwidth = box.width();
        newheight = box.height();
    }
    if (Routines::bDebug) Routines::WriteLog(QStringLiteral("end initialising "));
}

void frmImport::display_palettes() {
    lstPalettes->clear();
    const QStringList names = import::importPaletteFiles(threadsFolder, exclusions);
    QImage threadPicture = ToolbarPictures::picture(QStringLiteral("A_design"));
    QImage palettePicture(20, 20, QImage::Format_ARGB32);
    palettePicture.fill(Qt::transparent);
    {
        QPainter p(&palettePicture);
        const QColor swatches[] = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(40, 80, 200), QColor(230, 200, 40)};
        for (int i = 0; i < 4; ++i) p.fillRect((i % 2) * 10 + 1, (i / 2) * 10 + 1, 8, 8, swatches[i]);
    }
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, lstPalettes);
        const bool palette = name.endsWith(QStringLiteral(".palette"), Qt::CaseInsensitive);
        const QImage& picture = palette ? palettePicture : threadPicture;
        if (!picture.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(picture.scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))));
    }
    if (lstPalettes->count() == 0)
        btnOK->setEnabled(false);
    else
        lstPalettes->setCurrentRow(0);
}

QString frmImport::selectedPalette() const {
    const QListWidgetItem* item = lstPalettes->currentItem();
    return item ? item->text() : QString();
}

bool frmImport::readList(const QString& name, bool palette) {
    const QString path = QDir(threadsFolder).filePath(name);
    try {
        import::ImportThreadList list =
            palette ? import::readImportPalette(path) : import::readImportThreads(path, threadExclusions);
        if (bCustomSelection) import::keepTicked(list, tickedRows());
        threads = std::move(list);
        return true;
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("palette read failed ") + QString::fromUtf8(e.what()));
        platform::showMessage(Strings::get(palette ? "msImportPaletteUnreadable" : "msgThreadsFileUnreadable"));
        return false;
    }
}

bool frmImport::LoadPalette(const QString& name) {
    return readList(name, true);
}

bool frmImport::loadthreads(const QString& name) {
    return readList(name, false);
}

void frmImport::fill_list_with_selected() {
    bCustomSelection = false;
    const QString name = selectedPalette();
    if (name.isEmpty()) return;
    if (import::readsAsPalette(name))
        LoadPalette(name);
    else
        loadthreads(name);
    mFillingColours = true;
    List_o_colors->clear();
    List_o_colors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* all = new QTreeWidgetItem(List_o_colors);
    all->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    all->setCheckState(0, Qt::Checked);
    all->setText(2, Strings::get("szAll"));
    all->setToolTip(2, Strings::get("tImportSelectAll"));
    for (int c = 0; c < 3; ++c) all->setBackground(c, QColor(0xB0, 0xB0, 0xB0));
    QList<QTreeWidgetItem*> rows;
    for (int i = 1; i <= threads.paltotalcols; ++i) {
        auto* row = new QTreeWidgetItem;
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Checked);
        const QColor colour = QColor::fromRgb(threads.PalRGB[std::size_t(i)]);
        row->setData(1, Qt::UserRole, colour);
        row->setBackground(1, colour);
        QString number = threads.palNumber[std::size_t(i)];
        number.replace(QStringLiteral("  "), QStringLiteral(" "));
        row->setText(2, number + u' ' + threads.palName[std::size_t(i)]);
        row->setToolTip(2, row->text(2));
        rows.append(row);
    }
    List_o_colors->addTopLevelItems(rows);
    List_o_colors->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mFillingColours = false;
}

std::vector<bool> frmImport::tickedRows() const {
    std::vector<bool> ticked(std::size_t(List_o_colors->topLevelItemCount()), true);
    for (int i = 0; i < List_o_colors->topLevelItemCount(); ++i)
        ticked[std::size_t(i)] = List_o_colors->topLevelItem(i)->checkState(0) != Qt::Unchecked;
    return ticked;
}

void frmImport::colourItemChanged(QTreeWidgetItem* item, int column) {
    if (mFillingColours || column != 0) return;
    const int row = List_o_colors->indexOfTopLevelItem(item);
    if (row > 0) {
        bCustomSelection = true;
        return;
    }
    // The "all" row turns every colour's tick over.
    mFillingColours = true;
    for (int i = 1; i < List_o_colors->topLevelItemCount(); ++i) {
        QTreeWidgetItem* r = List_o_colors->topLevelItem(i);
        r->setCheckState(0, r->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    mFillingColours = false;
}

void frmImport::dovalues(bool) {
    if (pic.isNull()) return;
    lblWidth->setText(import::dovalues(pic.size(), int(sliwidth->value), slihpi->value(), metric));
}

void frmImport::MakeMaskpic() {
    MaskPic = import::MakeMaskpic(cropper->ListIndex(), hsel->LeftPos, hsel->RightPos, vsel->TopPos, vsel->BotPos,
                                  mpoints, QSize(kCanvasUnits, kCanvasUnits));
}

void frmImport::paintprev(QPainter& g) {
    if (pic.isNull()) return;
    const QSize box = import::thumbnailBox(pic.size());
    newwidth = box.width();
    newheight = box.height();
    if (box.isEmpty()) return;
    // Scaling a large picture on every repaint would make crop drags lag.
    if (mThumbKey != pic.cacheKey() || mThumb.size() != box) {
        mThumb = pic.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        mThumbKey = pic.cacheKey();
    }
    g.drawImage(0, 0, mThumb);
}

QImage frmImport::canvasPicture() {
    QImage off(kCanvasUnits, kCanvasUnits, QImage::Format_RGB32);
    off.fill(Qt::white);
    QPainter g(&off);
    paintprev(g);
    const int row = cropper->ListIndex();
    if (row == import::CropRectangle || row == import::CropOval) {
        const int L = hsel->LeftPos, R = hsel->RightPos, T = vsel->TopPos, B = vsel->BotPos;
        // The canvas shows exactly what the crop mask will cut away.
        g.drawImage(0, 0, import::MakeMaskpic(row, L, R, T, B, {}, QSize(kCanvasUnits, kCanvasUnits)));
        g.setPen(QPen(QColor(144, 144, 255), 1));
        g.drawLine(L, 0, L, kCanvasUnits);
        g.drawLine(R, 0, R, kCanvasUnits);
        g.drawLine(0, T, kCanvasUnits, T);
        g.drawLine(0, B, kCanvasUnits, B);
    } else if (mpoints.size() - 1 >= 4) {
        // The first recorded point is not part of the outline.
        QPainterPath path;
        path.moveTo(mpoints[1]);
        for (int i = 2; i < mpoints.size(); ++i) path.lineTo(mpoints[i]);
        path.closeSubpath();
        g.fillPath(path, QColor(255, 0, 0, 128));
    }
    return off;
}

bool frmImport::Canvas1_MouseDown(int x, int y) {
    if (cropper->ListIndex() != import::CropFreehand) return false;
    const int w = std::max(Canvas1->width(), 1);
    dragendx = qint64(x) * kCanvasUnits / w;
    dragendy = qint64(y) * kCanvasUnits / w;
    mpoints.clear();
    return true;
}

void frmImport::Canvas1_MouseDrag(int x, int y) {
    if (x == dragendx && y == dragendy) return;
    const int w = std::max(Canvas1->width(), 1);
    // Truncation toward zero, as for positions left of or above the canvas.
    dragendx = qint64(double(x) * kCanvasUnits / w);
    dragendy = qint64(double(y) * kCanvasUnits / w);
    if (dragendx > newwidth) dragendx = newwidth;
    if (dragendy > newheight) dragendy = newheight;
    if (dragendx < 0) dragendx = 0;
    if (dragendy < 0) dragendy = 0;
    mpoints.append(QPoint(int(dragendx), int(dragendy)));
    Canvas1->update();
}

void frmImport::Canvas1_MouseUp(int, int) {
    Canvas1->update();
}

void frmImport::cropper_Change() {
    mpoints.clear();
    Canvas1->update();
    const int row = cropper->ListIndex();
    const bool box = row == import::CropRectangle || row == import::CropOval;
    hsel->setVisible(box);
    vsel->setVisible(box);
}

void frmImport::sliHpi2_Change() {
    slihpi->setValue(import::fabricCountOf(sliHpi2->Caption()));
}

void frmImport::popBorder_Change() {
    keepWidthInReach();
    dovalues(false);
}

int frmImport::borderCells() const {
    return popBorder->ListIndex() >= 0 ? 999 - import::widthLimitFor(popBorder->Caption()) : 0;
}

int frmImport::keepWidthInReach() {
    // A tall picture reaches 999 rows before 999 columns: the width stops where the height, border
    // included, would pass it, so no row is lost when the chart is made.
    const int limit = import::largestImportWidth(pic.size(), borderCells());
    sliwidth->max = limit;
    if (sliwidth->value <= limit) return 0;
    const int asked = int(sliwidth->value);
    sliwidth->value = limit;
    sliwidth->update();
    return asked;
}

void frmImport::popMax_Change() {
    scrmaxcol->value = import::colourLimitOf(popMax->Caption());
}

void frmImport::scrmaxcol_Changed() {
    lblmax->setText(QString::number(scrmaxcol->value));
}

void frmImport::lstPalettes_Change() {
    if (lstPalettes->isEnabled()) fill_list_with_selected();
}

import::ImportChoices frmImport::choices() const {
    import::ImportChoices c;
    c.sliwidth = int(sliwidth->value);
    c.scrmaxcol = int(scrmaxcol->value);
    c.popSaturate = popSaturate->ListIndex();
    c.chkDither = chkDither->isChecked();
    c.chkBeads = chkBeads->ListIndex();
    c.border = borderCells();
    c.fabricCount = slihpi->value();
    if (const Kestrova* app = Routines::theapp) {
        c.strands = app->iSTrands;
        c.mDitherMethod = app->mDitherMethod; // the preference: Floyd-Steinberg or the simple carry
    }
    return c;
}

void frmImport::bigMatch(bool bPreview) {
    const QString name = selectedPalette();
    if (!loadthreads(name)) return;
    MakeMaskpic();
    const import::PaletteCalculatorLibrary& lib = library ? *library : installedCalculator();
    const import::ImportChoices c = choices();
    progbar->setValue(1);
    const import::Conversion run = import::convertPicture(lib, pic, threads, c, MaskPic, bPreview);
    progbar->setValue(100);
    if (bPreview) {
        picPrev = run.preview;
        import::showConversionPreview(run, MaskPic);
        return;
    }
    Kestrova* app = Routines::theapp;
    if (!app) return;
    lastChart = import::makeImportedChart(*app, run, threads, c, pic, true, bImporting);
    if (lastChart < 0) return;
    pic = QImage();
    pic2 = QImage();
    hide();
}

void frmImport::do_what_ok_does(bool bPreview, bool bKeepOpen) {
    lastChart = -1;
    try {
        if (!pic.isNull() && keepWidthInReach() > 0) {
            dovalues(false);
            const int w = int(sliwidth->value);
            const int h = pic.width() > 0 ? int(double(w) * pic.height() / pic.width()) : 0;
            platform::showMessage(Strings::get("msgImportSizeReduced").arg(w).arg(h),
                                  platform::MessageIcon::Information);
        }
        const QString name = selectedPalette();
        if (import::useCalculatorRoute(int(scrmaxcol->value), name)) {
            bigMatch(bPreview);
            return;
        }
        if (pic.isNull()) return;
        progbar->setMaximum(100);
        progbar->setValue(1);
        const QSize size = import::countingSize(pic.size(), int(sliwidth->value));
        if (size.isEmpty()) {
            platform::showMessage(Strings::get("msPictureTooSmall"));
            return;
        }
        pic2 = pic.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        pic2 = import::reduceColours(pic2, popSaturate->ListIndex(), int(scrmaxcol->value), chkDither->isChecked());
        progbar->setValue(50);
        const bool palette = import::readsAsPalette(name);
        // A list that cannot be read stops the run: converting to what the arrays held before would
        // give colours the user did not choose.
        if (!(palette ? LoadPalette(name) : loadthreads(name))) return;
        MakeMaskpic();
        const import::Conversion run = import::convertReduced(pic2, threads, MaskPic, bPreview);
        progbar->setValue(100);
        if (bPreview) {
            picPrev = run.preview;
            const QString title = Strings::get("lPreview2") + QStringLiteral(" :  <= ") +
                                  QString::number(run.map.size()) + u' ' + Strings::get("lColors");
            import::showConversionPreview(run, MaskPic, title);
            return;
        }
        Kestrova* app = Routines::theapp;
        if (!app) return;
        lastChart = import::makeImportedChart(*app, run, threads, choices(), pic, !palette, bImporting);
        if (lastChart < 0) return;
        pic2 = QImage();
        pic = QImage();
        if (!bKeepOpen) {
            hide();
            setResult(QDialog::Accepted);
        }
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("do_what_ok_does"), QString::fromUtf8(e.what()));
        platform::showMessage(QString::fromUtf8(e.what()));
    }
}

void frmImport::btnOK_action() {
    // Disabled first, so a press already queued cannot start a second conversion.
    if (!btnOK->isEnabled()) return;
    btnOK->setEnabled(false);
    const QString caption = btnOK->caption();
    const QImage icon = btnOK->icon(), darkIcon = btnOK->darkIcon();
    // The busy look: a waiting wheel in place of the caption while the chart is made.
    const QImage waiting(QStringLiteral(":/controls/a_waiting.png"));
    btnOK->setIcon(waiting);
    btnOK->setDarkIcon(waiting);
    btnOK->CaptionVisible = false;
    btnOK->IsPushed = true;
    btnOK->setCaption(QString());
    btnOK->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    bImporting = true;
    do_what_ok_does(false, false);
    bImporting = false;
    if (lastChart < 0 && isVisible()) {
        // The conversion failed: the window stays, and OK can be tried again.
        btnOK->setIcon(icon);
        btnOK->setDarkIcon(darkIcon);
        btnOK->CaptionVisible = true;
        btnOK->IsPushed = false;
        btnOK->setCaption(caption);
        btnOK->setEnabled(true);
        btnOK->update();
    }
}

void frmImport::previewButton_action() {
    do_what_ok_does(true, false);
}

void frmImport::PushButton1_Action() {
    pic = QImage(1, 1, QImage::Format_Mono);
    reject();
}

void frmImport::btnCancel2_Action() {
    try {
        if (origpic.isNull()) return;
        pic = QImage(origpic.size(), QImage::Format_RGB32);
        pic.fill(Qt::white);
        QPainter(&pic).drawImage(0, 0, origpic);
        Canvas1->update();
        Init_stuff();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("reset failed ") + QString::fromUtf8(e.what()));
    }
}

void frmImport::BevelButton1_Action() {
    frmImageeditor editor(this);
    editor.original = pic;
    platform::dialogs().runDialog(editor);
    // The boxes choose the matching palette whether or not the adjustment was kept.
    const auto selectNamed = [this](const QString& wanted) {
        for (int i = 0; i < lstPalettes->count(); ++i)
            if (lstPalettes->item(i)->text().compare(wanted, Qt::CaseInsensitive) == 0) {
                lstPalettes->setCurrentRow(i);
                return;
            }
    };
    if (editor.chkSEPIA->isChecked()) selectNamed(QStringLiteral("sepia.palette"));
    if (editor.chkGrey->isChecked()) selectNamed(QStringLiteral("greyscale.palette"));
    if (editor.bResult) {
        pic = editor.ToDraw.convertToFormat(QImage::Format_RGB32);
        Canvas1->update();
    }
}

void frmImport::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) PushButton1_Action();
    event->accept();
}
