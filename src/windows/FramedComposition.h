#pragma once
// The framed view's picture work without its window: the chart inside two mats and a frame,
// optionally on a wall; the fit into the display; the frame tint and masks; the frame and wall
// folders; and the quick navigator's click-to-scroll arithmetic.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

// The eight pieces of a piece frame, in drawing order.
enum FramePiece : int { PieceTL, PieceTop, PieceTR, PieceLeft, PieceBL, PieceBottom, PieceBR, PieceRight };
using FramePieces = std::array<QImage, 8>;

struct FramedInput {
    QImage preview;      // the chart picture; null composes nothing
    int frameWidth = 40; // F
    int mat1 = 10;       // M1, the outer mat
    int mat2 = 20;       // M2, the inner mat, touching the chart
    bool oval1 = false;
    bool oval2 = false;
    QColor colour1 = QColor(64, 64, 192);
    QColor colour2 = QColor(96, 96, 192);
    FramePieces pieces; // a null piece stops the piece drawing there
    QImage wholeframe;  // a one-picture frame, its mask in its alpha
    bool showWalls = false;
    QImage wall;
    int marginPercent = 10;
};

struct FramedGeometry {
    int scale = 100; // percent the chart picture is drawn at
    int chartW = 0;  // W'
    int chartH = 0;  // H'
    int k = 0;       // F + M1 + M2
    int width = 0;   // the framed picture before any wall
    int height = 0;
};

// The scale and sizes for a chart picture of that size: the picture is lowered in whole percents
// until it fits 1500 pixels with the frame and mats counted once.
FramedGeometry framedGeometry(QSize preview, int frameWidth, int mat1, int mat2);
// The wall margin: the percentage of the shorter side.
int wallMargin(int width, int height, int percent);
// The framed picture; null when there is no chart picture. Throws std::bad_alloc when a picture
// cannot be made.
QImage composeFramed(const FramedInput& in);

// A picture of P x Q shown in an area of V x U: whole percents, never enlarged, centred with half
// pixels kept.
struct DisplayFit {
    int percent = 100;
    QRectF target;
};
DisplayFit displayFit(QSize picture, QSize area);

// Each colour channel shifted by its amount and clamped to 0..255; alpha kept.
QImage tintPicture(const QImage& picture, int red, int green, int blue);
// The picture with its opacity taken from a grey mask: black opaque, white see-through.
QImage applyFrameMask(const QImage& picture, const QImage& mask);

// One frame of the frames folder as the frame menu lists it.
struct FrameEntry {
    QString folder;
    QString name;
    QImage thumbnail;   // 64 x 64
    bool whole = false; // the one-picture entry of the folder
};
struct FrameCatalogue {
    QList<FrameEntry> entries; // without the "None" choice
    QString defaultFolder;     // the "dark" frame; empty when there is none
};
// Sub-folders by name; one holding "tl.png" is a piece frame, one holding "whole.png" a one-picture
// frame (a folder holding both is listed twice).
FrameCatalogue readFrameCatalogue(const QString& framesFolder);

struct LoadedFrame {
    FramePieces pieces; // null where the folder has no such file
    QImage whole;       // masked; null for a piece frame
    bool hasWhole = false;
};
// Reads a frame folder's pieces and, when asked, its one-picture frame and mask.
LoadedFrame loadFrame(const QString& folder, bool withWhole);
// The pieces the "None" choice gives: blank 1 x 1 pictures.
FramePieces blankFramePieces();

// One wall picture of the walls folder, with its 48 x 48 menu icon (the top-left 96 x 96 pixels at
// half size).
struct WallEntry {
    QString path;
    QString name;
    QImage icon;
};
// The pictures of the folder by name; files that are no pictures are left out. Null on a missing
// folder.
std::optional<QList<WallEntry>> readWalls(const QString& wallsFolder);

// The first visible column and row a press at (x, y) on the 200 x 200 overview scrolls to;
// nothing when the press is off the picture. Both half sizes use the cell width.
struct QuickNavInput {
    int chartWidth = 0;
    int chartHeight = 0;
    double gridWidth = 0;
    double gridHeight = 0;
    int squareSize = 0;
};
std::optional<QPoint> quickNavTarget(const QuickNavInput& in, int x, int y);
