// The application's side of the menus: its command registry, the menu tables, the window for the
// program with no chart open, and the document commands the application object answers.
#include "app/CommandRegistry.h"
#include "app/Kestrova.h"
#include "app/MenuBarBuilder.h"
#include "app/NoChartWindow.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/NumberText.h"
#include "controls/zPopupMenu.h"
#include "design/DesignWindow.h"
#include "design/StructureCommands.h"
#include "formats/BorderPreview.h"
#include "platform/Dialogs.h"
#include "platform/PictureReading.h"
#include "render/RenderSettings.h"
#include "windows/NewSizeValues.h"
#include "windows/dlgNewSize.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>

#include <exception>

namespace {

// A picture stretched over the whole chart at the tracing pictures' pixels per cell.
QImage stretchedOutline(const DesignWindow& win, const QImage& picture) {
    QImage pic(win.ChartWidth * NewSize::kOnionFactor, win.ChartHeight * NewSize::kOnionFactor,
               QImage::Format_ARGB32);
    pic.fill(Qt::white);
    QPainter g(&pic);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(pic.rect(), picture);
    return pic;
}

// The dialog's other choices on a new chart: fabric count, title, cloth, stitch proportion and
// design area; then the chart is shown.
void applyNewChartChoices(DesignWindow& win, const dlgNewSize& d) {
    win.hpival = d.hpi;
    win.ChartTitle = d.txtTitle->text();
    // The title typed names the window until the chart has a file of its own.
    if (const QString title = win.ChartTitle.simplified(); !title.isEmpty()) win.setWindowTitle(title);
    win.palRGB[0] = d.clothcolor;
    if (!d.bKnit && !win.bIsPlastic && d.knitratio != 1.0) {
        win.knitfactor = d.knitratio;
        win.squaresizey = int(win.SquareSize * win.knitfactor);
        if (win.squaresizey < 1) {
            win.squaresizey = win.SquareSize;
            win.knitfactor = 1.0;
        }
    }
    const int shape = d.PopupAPSTY->ListIndex();
    if (shape == NewSize::kShapeOval || shape == NewSize::kShapeRect) {
        win.ApertureType = shape == NewSize::kShapeOval ? QStringLiteral("Oval") : QStringLiteral("Rect");
        win.ApertureBorder = int(NumberText::leadingInteger(d.lblApertureWidth->text()));
        CreateAperture(win);
    } else if (shape == NewSize::kShapePicture && !d.a_pic.isNull()) {
        win.ApertureType = QStringLiteral("None");
        win.OnionPic = stretchedOutline(win, d.a_pic);
    }
    // A plastic-canvas chart's chosen shape lies under it as its outline.
    if (win.bIsPlastic && d.bWantsborder && !d.fBorderfile.isEmpty()) {
        const QImage shape = platform::readPicture(d.fBorderfile);
        if (!shape.isNull()) {
            win.ApertureType = QStringLiteral("None");
            win.OnionPic = stretchedOutline(win, shape);
        }
    }
    win.SetClothView(win.palRGB[0]);
    win.create_col_sym(false, 0);
    win.Resize_handler(false);
    win.show();
    if (Kestrova* app = Routines::theapp) app->ChangeActiveDoc(win.thisinstance);
    win.Redraw(false, false);
}

} // namespace

CommandRegistry& Kestrova::commandRegistry() {
    if (!mCommands) {
        mCommands = std::make_unique<CommandRegistry>();
        registerAllCommands(*mCommands);
    }
    return *mCommands;
}

const MenuCatalogue& Kestrova::menuCatalogue() {
    if (!mMenuCatalogue) mMenuCatalogue = std::make_unique<MenuCatalogue>(MenuCatalogue::load());
    return *mMenuCatalogue;
}

const MenuCatalogue& Kestrova::layerMenuCatalogue() {
    if (!mLayerMenuCatalogue)
        mLayerMenuCatalogue = std::make_unique<MenuCatalogue>(MenuCatalogue::layerBar(menuCatalogue()));
    return *mLayerMenuCatalogue;
}

void Kestrova::showNoChartWindow() {
    if (!mNoChartWindow) {
        mNoChartWindow = std::make_unique<NoChartWindow>(*this);
        // Out of the way once a chart is open; its menu bar is the chart window's from then on.
        connect(this, &Kestrova::activeDocChanged, mNoChartWindow.get(), [this](int slot) {
            if (slot >= 0 && mNoChartWindow) mNoChartWindow->hide();
        });
    }
    mNoChartWindow->show();
    mNoChartWindow->raise();
}

dlgNewSize& Kestrova::newSizeDialog() {
    if (mNewSizeDialog && mNewSizeDialog->discarded()) mNewSizeDialog.reset();
    if (!mNewSizeDialog) {
        dlgNewSize::Defaults defaults;
        defaults.width = iDefWidth;
        defaults.height = iDefHeight;
        defaults.hpi = dfDefHPI;
        defaults.ratioRow = nDefRatio;
        defaults.bordersFolder = folder_borders;
        defaults.shapesFolder = folder_shapes;
        mNewSizeDialog = std::make_unique<dlgNewSize>(defaults);
        mNewSizeDialog->storeDefaults = [this](int width, int height, double hpi, int ratioRow) {
            iDefHeight = height;
            iDefWidth = width;
            dfDefHPI = hpi;
            nDefRatio = ratioRow;
            SaveDefaults();
        };
        mNewSizeDialog->changeCloth = [this](int row) { useClothForRatio(row); };
    }
    mNewSizeDialog->restoreForm();
    return *mNewSizeDialog;
}

void Kestrova::useClothForRatio(int ratioRow) {
    const NewSize::ClothChange change = NewSize::clothChange(ratioRow);
    if (change == NewSize::ClothChange::None) return;
    // The built-in textures are handed out as the same pictures, so identity tells them apart.
    const QImage knit = menuCatalogue().picture(QStringLiteral("aid_knit"));
    QImage next = centralclothpic;
    if (change == NewSize::ClothChange::Knitted)
        next = knit;
    else if (!knit.isNull() && centralclothpic.cacheKey() == knit.cacheKey())
        next = menuCatalogue().picture(QStringLiteral("aid_Cloth1"));
    if (next.cacheKey() == centralclothpic.cacheKey()) return;
    centralclothpic = next;
    applySettings();
    for (DesignWindow* win : charts)
        if (win) {
            win->SetClothView(win->palRGB[0]);
            win->Redraw(false, false);
        }
}

QImage Kestrova::prevborder(const QString& file) const {
    static const QImage noPreview(QStringLiteral(":/controls/noprev.png"));
    return borderPreview(file, QApplication::palette().color(QPalette::Dark), noPreview);
}

void Kestrova::NewFile(bool isKnit, bool isPlastic) {
    try {
        if (!canOpenAnotherChart(true)) return;
        dlgNewSize& d = newSizeDialog();
        d.a_pic = QImage();
        d.bKnit = isKnit;
        d.bPlastic = isPlastic;
        // The presets act at once, as they will again whenever the dialog becomes active.
        d.Event_Activate();
        // Over the active chart; with none, in the middle of the screen: the no-chart window is only
        // a strip in its corner.
        d.centreOver(iActiveDoc >= 0 && iActiveDoc < kMaxCharts && charts[size_t(iActiveDoc)]
                         ? charts[size_t(iActiveDoc)]
                         : nullptr);
        platform::dialogs().runDialog(d);
        if (d.bReturn) {
            int slot = -1;
            // A plastic-canvas chart's list holds shapes, not borders.
            if (!isPlastic && d.bWantsborder && !d.fBorderfile.isEmpty()) {
                QString why;
                slot = newBorderedChart(*this, d.fBorderfile, d.wid, d.hei, &why);
                if (slot < 0 && !why.isEmpty()) platform::showMessage(why);
            }
            // The ratio popup is hidden for plastic canvas: a row left from an earlier chart does not count.
            if (slot < 0)
                slot =
                    CreateNewDoc(d.wid, d.hei, d.hpi, false, d.bKnit && !isPlastic, isPlastic, false, false);
            if (slot >= 0) applyNewChartChoices(*charts[size_t(slot)], d);
        }
        // The border choice is made afresh for every new chart.
        d.clearBorderChoice();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in newfile ") + QString::fromUtf8(e.what()));
    }
}

void Kestrova::OpenRecent(int index) {
    if (index < 0 || index >= kRecentFiles || index >= recentfiles.size()) return;
    const QString path = recentfiles[index];
    if (path.isEmpty() || path == u"<none>") return;
    Event_OpenDocument(path);
}
