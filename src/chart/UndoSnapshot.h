#pragma once
// One undo snapshot of a chart: the four cell planes as byte blocks and everything else as an
// UndoXml document, and the two halves of taking and putting back a snapshot.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>

class Chart;

// How a plane copy is held. Each snapshot records its own forms, so changing the compression
// preference never makes a plane be read in the wrong form.
enum class PlaneForm : std::uint8_t { Plain, PackBits };

class undoClass {
public:
    QByteArray C1;  // Stitches1
    QByteArray C2;  // Stitches2
    QByteArray HS;  // StitchesDir
    QByteArray XML; // the UndoXml document, UTF-8
    QByteArray MU;  // StitchesMarkup
    // BundledPics, shared with the chart rather than copied: a picture is never changed in place,
    // so holding it costs nothing until the chart lets go of it.
    QList<QImage> pictures;
    // Forms of C1, C2, HS and MU, in that order.
    std::array<PlaneForm, 4> forms{PlaneForm::Plain, PlaneForm::Plain, PlaneForm::Plain, PlaneForm::Plain};
};

// The outcome of building a snapshot off the interface thread.
struct SnapshotBuild {
    undoClass snapshot;
    bool compressionFailed = false; // some planes are held plain instead
    QString error;                  // not empty: nothing usable was built
};

using PlaneEncoder = QByteArray (*)(const std::uint8_t* data, qsizetype size);

// Builds a snapshot from a private copy of a chart (the copy's backstitch texts are rebuilt from
// their fields). Never throws; a compression failure keeps that plane and the ones after it plain.
SnapshotBuild buildSnapshot(Chart& copy, bool showMarkup, bool compress, PlaneEncoder encoder = nullptr);

// A restore that could not be carried out; the chart was not changed.
class UndoRestoreError : public std::runtime_error {
public:
    UndoRestoreError(const QString& message, bool decompression)
        : std::runtime_error(message.toStdString()), decompression(decompression) {}
    bool decompression; // a plane could not be decoded
};

// Puts the chart back to the snapshot: properties, palette entries, backstitches, knots, comment
// boxes, layer rows, layer pictures, cell planes and the markup flag. Everything is read into a
// staging copy first and installed only when all of it succeeded; throws UndoRestoreError otherwise.
// showMarkup receives the snapshot's markup display flag.
void restoreSnapshot(const undoClass& snapshot, Chart& chart, bool& showMarkup);

// Whether an undo snapshot of a would restore b as it stands: same cells, properties, palette,
// lines, marks, comment boxes, layer rows and layer pictures. Tells a step that changed nothing
// (a click of the eyedropper, a selection) from an edit.
bool sameUndoContent(const Chart& a, const Chart& b);
