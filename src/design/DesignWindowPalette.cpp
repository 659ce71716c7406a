// The palette list of the design window: refill, selection and display colours.
#include "design/DesignWindow.h"

#include "app/Kestrova.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/PaletteEdits.h"
#include "controls/QKBar.h"
#include "controls/iconButton.h"
#include "design/ClipboardCommands.h"
#include "design/DrawModes.h"
#include "design/StatusBarCommands.h"
#include "render/ChartRenderer.h"
#include "render/RenderSettings.h"

#include <QListWidget>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <exception>

// Keeps the palette list in step with the chart's palette, turns the selected row into currcolor
// and works out lighter and darker display colours. Row i stands for palette index i, counted from
// 0, so a full list has palTotalcols + 1 rows. RefillPalette disables the list while rebuilding
// it, which makes listPal_Change ignore the selection changes this causes, then enables it and
// selects the remembered colour again.
void DesignWindow::RefillPalette() {
    if (!mListPal) return;
    try {
        // During activation a list with the right number of rows is kept. Only the count is
        // compared, not the colours.
        if (bActivating && mListPal->count() == palTotalcols + 1) return;
        const int last = std::clamp(palTotalcols, 0, kPaletteSlots - 1);
        fillBlackAlternativeColours(*this);
        SetRedraw(0, false);
        const int remembered = currcolor;
        try {
            mListPal->setEnabled(false);
            mListPal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            mListPal->clear();
            mListPal->addItem(QString());
            mListPal->setCurrentRow(0);
            for (int i = 1; i <= last; ++i)
                mListPal->addItem(QString());
        } catch (const std::exception&) {
            Routines::WriteLog(QStringLiteral("delrows"));
        }
        try {
            // Must come before the selection below, because listPal_Change ignores a disabled list
            // and currcolor would not follow.
            mListPal->setEnabled(true);
            SetRedraw(0, true);
            // A remembered index past the end falls back to the last row: with 5 rows, 7 selects
            // row 4.
            if (remembered < 0 || remembered >= mListPal->count())
                mListPal->setCurrentRow(mListPal->count() - 1);
            else if (mListPal->currentRow() == remembered)
                listPal_Change(); // selecting the same row raises no change
            else
                mListPal->setCurrentRow(remembered);
        } catch (const std::exception&) {
            Routines::WriteLog(QStringLiteral("setredraw"));
        }
        CreateLighter();
        mListPal->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        kickPalette();
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in refill ") + QString::fromUtf8(e.what()));
    }
}

void DesignWindow::kickPalette() {
    if (mListPal->currentRow() != currcolor && currcolor >= 0 && currcolor < mListPal->count())
        mListPal->setCurrentRow(currcolor);
    // The items are empty strings, so a changed colour alters no item and the repaint has to be
    // asked for.
    mListPal->viewport()->update();
}

void DesignWindow::SetRedraw(qintptr, bool) const {}

void DesignWindow::PalSize_v(int size) {
    try {
        if (Kestrova* app = Routines::theapp) app->palsize = size;
        QFont f = mListPal->font();
        // QFont needs a point size above zero, while palsize keeps the value as given.
        f.setPointSize(std::max(1, size));
        mListPal->setFont(f);
        RefillPalette();
    } catch (const std::exception& e) {
        Routines::LogException(QStringLiteral("PalSize_v"), QString::fromUtf8(e.what()));
    }
}

QColor DesignWindow::palRGBMethod(int index) const {
    if (index < 0 || index >= kPaletteSlots) return QColor(0, 0, 0);
    return ::palRGBMethod(*this, *this, settings(), index);
}

void DesignWindow::CreateLighter() {
    ::CreateLighter(*this, *this);
}

int DesignWindow::Lighten(int value) {
    // Caps at 255: 180 gives 230, 220 gives 255.
    return value + 50 > 255 ? 255 : value + 50;
}

QColor DesignWindow::darkenby(const QColor& colour, double factor) {
    // With no application object k is 78, so a factor of -0.5 takes a channel from 200 to 161; a
    // positive factor brightens.
    const int strength = Routines::theapp ? Routines::theapp->StitchEffect : 50;
    const double k = strength + 28;
    auto channel = [&](int c) { return std::clamp(int(c + k * factor), 0, 254); };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

// The argument type picks the overload: an int moves each channel by 128 per step, so -1 takes 200
// to 72.
QColor DesignWindow::darkenby(const QColor& colour, int steps) {
    auto channel = [&](int c) { return std::clamp(c + 128 * steps, 0, 254); };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

void DesignWindow::listPal_Change() {
    if (!mListPal->isEnabled()) return;
    if (listPalDepth > 1) return; // a current colour past the last row must not re-enter without end
    ++listPalDepth;
    try {
        const int previous = currcolor;
        int row = mListPal->currentRow();
        // A missing row is replaced by currcolor; if there is still none, the previous colour
        // stays.
        if (row > mListPal->count() - 1 || row < 0) mListPal->setCurrentRow(currcolor);
        row = mListPal->currentRow();
        currcolor = row < 0 ? previous : row;
        showCurrentThread(*this);
        // Pasting in the active colour: the preview takes the colour just chosen.
        if (iDrawMode == DrawMode::PasteInColour) rebuildPastePreview(*this);
        if (bHighlightCurrent) {
            CreateLighter();
            rebuildCellPictures();
            Redraw(false, false);
        }
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("listpalchg"));
    }
    --listPalDepth;
}
