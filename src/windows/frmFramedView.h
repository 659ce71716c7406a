#pragma once
// The framed view: one chart as a finished piece, inside two mats and a frame and optionally hung
// on a wall, with its export, print and copy (or, for the PDF export, "Use") buttons.
#include "windows/FramedComposition.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QStringList>

class CommandRegistry;
class DesignWindow;
class QLabel;
class QPainter;
class QSlider;
class PDFSettings;
class iconButton;

class frmFramedView : public QDialog {
    Q_OBJECT
public:
    explicit frmFramedView(QWidget* parent = nullptr);
    ~frmFramedView() override;

    // What the openers hand over.
    bool bFromPDFExport = false;
    QPointer<DesignWindow> parentwin;
    int origColorway = 0;
    QImage preview;

    // The frame catalogue: entry 0 is "None" (an empty folder).
    QStringList Framefolders;
    QList<QImage> framepics;
    QList<bool> frameIsWhole;

    // The current frame.
    FramePieces pieces;
    QImage wholeframe; // masked
    QImage wholeframe_mask;
    bool bShowWalls = false;
    QImage selectedWall;

    QImage thisPic; // the last composition

    // Controls, by their form names.
    QWidget* Chooser() const { return mChooser; }
    QSlider* framewidth() const { return mFramewidth; }
    iconButton* cmdtint() const { return mTint; }
    iconButton* cmdFrames() const { return mFrames; }
    QWidget* displayarea() const { return mDisplay; }
    iconButton* cmd_export() const { return mExport; }
    iconButton* cmd_print() const { return mPrint; }
    iconButton* cmd_Copy() const { return mCopy; }
    iconButton* cmdClose() const { return mClose; }
    QSlider* border1width() const { return mBorder1; }
    iconButton* cmdBorder1oval() const { return mOval1; }
    iconButton* cmdBorder1Color1() const { return mColour1; }
    QSlider* border2width() const { return mBorder2; }
    iconButton* cmdBorder2Oval() const { return mOval2; }
    iconButton* cmdBorder2Color1() const { return mColour2; }
    iconButton* cmd_colorways() const { return mColorways; }
    iconButton* cmdWalls() const { return mWalls; }
    QLabel* lblWalls() const { return mLblWalls; }
    QSlider* marginwidth() const { return mMargin; }
    iconButton* cmdchoosewall() const { return mChooseWall; }

    // Composes thisPic from the window's state; throws when a picture cannot be made.
    void render();
    void displayarea_Paint(QPainter& g);

    void Event_Activate();
    void Event_Close();

    void framewidth_ValueChanged();
    void border1width_ValueChanged();
    void border2width_ValueChanged();
    void marginwidth_ValueChanged();
    void cmdBorder1oval_action();
    void cmdBorder2Oval_action();
    void cmdBorder1Color1_Action();
    void cmdBorder2Color1_Action();
    void cmdFrames_action();
    void cmdFrams_act();
    void cmdchoosewall_action();
    void cmdWalls_act();
    void cmdtint_Action();
    void cmd_colorways_action();
    void cmd_export_action();
    void cmd_print_Action();
    void cmd_Copy_action();
    void cmdClose_action();

    // Where "Use" hands the picture; the application's PDF settings when not set.
    PDFSettings* pdfTarget = nullptr;
    // True once "Use" handed the picture to the PDF settings.
    bool handedOver() const { return mHandedOver; }

    // The tint menu's amounts by tag ("R+", "B-", ...); nothing for an unknown tag.
    static std::optional<std::array<int, 3>> tintOf(const QString& tag);
    // Applies one tint step to the frame in force.
    void applyTint(int red, int green, int blue);
    // Loads a catalogue entry (0: "None") as the current frame and shows or hides the wall controls.
    void chooseFrame(int entry);

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Event_Open();
    void buildForm();
    void showWallControls(bool show);
    void ovalToggled(iconButton* button);
    void pickColour(bool outer);

    QWidget* mChooser = nullptr;
    QSlider* mFramewidth = nullptr;
    iconButton* mTint = nullptr;
    iconButton* mFrames = nullptr;
    QWidget* mDisplay = nullptr;
    iconButton* mExport = nullptr;
    iconButton* mPrint = nullptr;
    iconButton* mCopy = nullptr;
    iconButton* mClose = nullptr;
    QSlider* mBorder1 = nullptr;
    iconButton* mOval1 = nullptr;
    iconButton* mColour1 = nullptr;
    QSlider* mBorder2 = nullptr;
    iconButton* mOval2 = nullptr;
    iconButton* mColour2 = nullptr;
    iconButton* mColorways = nullptr;
    iconButton* mWalls = nullptr;
    QLabel* mLblWalls = nullptr;
    QSlider* mMargin = nullptr;
    iconButton* mChooseWall = nullptr;
    bool mHandedOver = false;
};

// The whole chart in the stitched look at cell pixels a cell, in the colourway the window shows;
// null when the picture cannot be made.
QImage framedPreviewPicture(DesignWindow& win, int cell);
// Pixels a cell for the framed view's picture of the chart: the menu's or the PDF export's table,
// lowered until the picture stays within a bounded size.
int framedPreviewCell(int chartWidth, int chartHeight, bool forPdf);

// View > Framed view: opens the framed view over the chart and returns at once.
frmFramedView* _mnuFramed_Action(DesignWindow& win);
// The PDF export's framed preview: shows the framed view modally in its "Use" mode; true when the
// user pressed "Use", which set target's previewpicture (and thumbstyle 6). Cancel leaves target.
bool showFramedViewForPdf(DesignWindow& win, PDFSettings& target);

void registerFramedViewCommands(CommandRegistry& registry);
