#pragma once
// The record texts an undo snapshot keeps its lines and marks in, many to one text:
// lines "x1|y1|x2|y2|cul|DaisyType|sequence" and marks "X1|Y1|CUL|Bead", records joined by "^".
// Reading makes every dictionary key anew from the record's coordinates.
#include "chart/BackStitch.h"
#include "chart/Knot.h"
#include "chart/OrderedDict.h"

#include <QFuture>
#include <QString>

#include <cstddef>
#include <vector>

namespace UndoRecords {

// The line's StringVersion as CreateStringVersion makes it from the line's fields.
QString lineRecord(const BackStitch& line);
// Appends "X1|Y1|CUL|Bead" with the coordinates in a form that reads back to the same doubles.
void appendKnotRecord(QString& out, const Knot& knot);

template <typename V> struct Parsed {
    struct Entry {
        QString key;
        std::size_t hash; // OrderedDict::hashOf(key), found on the worker
        V value;
    };
    std::vector<Entry> entries; // in record order
    QString error;              // the first record that could not be read
};

// Reads record texts in chunks on worker threads as they are handed in, then stores the entries
// in the order of the texts: a later record under the same key replaces the earlier one.
// Lines: a missing seventh field gives sequence 0, fields past the seventh are ignored, fewer than
// six fields is an error; StringVersion is rebuilt and the key is the BackstitchLineKey. Marks:
// missing fields read as 0; the key is the KnotDictKey.
class RecordReader {
public:
    RecordReader() = default;
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;
    ~RecordReader(); // waits for its work

    void addLines(const QString& array);
    void addKnots(const QString& array);
    // Adds every entry to the dictionaries; throws std::runtime_error naming the first record that
    // could not be read.
    void finish(OrderedDict<BackStitch>& lines, OrderedDict<Knot>& knots);

private:
    std::vector<QFuture<Parsed<BackStitch>>> lineJobs;
    std::vector<QFuture<Parsed<Knot>>> knotJobs;
};

} // namespace UndoRecords
