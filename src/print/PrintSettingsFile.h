#pragma once
// Print settings presets (".PRNX"): one "PrintPreferences" element whose attributes carry the print
// options. Headless: the options come in and go out as a plain struct; the window moves them to and
// from the application and the chart.
#include <QByteArray>
#include <QString>

// The options a preset carries, under the names of the places they come from.
struct PrintPresetOptions {
    double m_PrintSize = 18.0; // symbols across a page
    int m_printstyle = 0;
    bool m_printkey = true;
    int pdfOverlap = 0;
    bool bBSGrey = false;
    bool bPrintCentres = true;
    bool chkGrid = true;
    bool bprintRealCols = false; // written as "printaltcolors", its negation
    bool printRowNumbers = true;
    bool bShowPageNo = true;
    double printleftmargin = 10.0;
    bool printtitle = true;
    bool chkUsedOnly = false;
    QString mCopyRite;
    int printthick = 3;
    int printthin = 2;
    QString fontname;
    bool mPdfCopyrite = false;
};

// Bounds of the numbers a preset may set: those the window's controls can show and step.
struct PrintPresetBounds {
    static constexpr double kSizeMin = 6, kSizeMax = 500;
    static constexpr int kStyleMin = 0, kStyleMax = 7;
    static constexpr int kOverlapMin = 0, kOverlapMax = 5;
    static constexpr double kMarginMin = 2, kMarginMax = 10;
    static constexpr int kThickMin = 1, kThickMax = 10;
    static constexpr int kThinMin = 1, kThinMax = 6;
};

// The document for the options, attributes in their fixed order, flags that are off left out.
QByteArray writePrintSettings(const PrintPresetOptions& options);

enum class PrintSettingsStatus {
    Applied,  // the options were read into the struct
    Empty,    // a well-formed document without a first node: nothing changed
    WrongRoot, // the first node is not a "PrintPreferences" element: nothing changed
    Unreadable, // not a well-formed document (or too large): nothing changed
};

// Reads a preset over the options: absent flags switch off, absent or empty numbers and texts keep
// the value held, numbers are clamped to PrintPresetBounds. Only Applied changes the options.
PrintSettingsStatus readPrintSettings(const QByteArray& document, PrintPresetOptions& options);

// The leading decimal number of a text ("12.5mm" -> 12.5, "abc" -> 0), read with "." whatever the
// locale.
double leadingNumber(const QString& text);

// Largest preset file read.
inline constexpr qint64 kMaxPrintSettingsBytes = 1 << 20;
