#pragma once
// The PDF document of the pattern book and the print window's PDF files. Pages are drawn with a
// QPainter on a QPdfWriter at 72 units per inch, so every length is a PDF point and positions run
// from the top-left corner of the page downwards. Each page has its own size. Closing the file runs
// one libqpdf pass over what the writer made: pages of other PDF files are copied in, deleted pages
// left out, and the document information (producer included, which QPdfWriter cannot set) written.
// Failures never throw to the caller: they go to Event_Error, and the document carries on, except
// after a failed write or when the handler asks to stop: then the document has failed.
#include <QColor>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QFont;
class QPainter;
class QPaintDevice;
class Object2D;

class Dynapdf {
public:
    // The type word of an error report: the warning flag, and where the report came from.
    static constexpr int kWarning = 0x2000000;
    static constexpr int kFileError = 0x1;   // the output file
    static constexpr int kImportError = 0x2; // a PDF file copied in
    static constexpr int kPageError = 0x4;   // a page operation that cannot be done now

    // Error codes.
    enum ErrorCode {
        errNoDocument = 1, // no file was created, or it was closed
        errPageState = 2,  // no open page, or a page number outside the document
        errImport = 3,     // a PDF file could not be read or copied in
        errWrite = 4,      // the finished file could not be written
        errPdfWarning = 5, // a warning of the PDF reader about a file copied in
        errValue = 6       // an argument the document cannot use
    };

    // Document information keys.
    enum DocInfo { diAuthor = 0, diCreator = 1, diKeywords = 2, diProducer = 3, diSubject = 4, diTitle = 5 };
    // Paper sizes set by code; every other size is set explicitly in points.
    enum PageFormat { pfDIN_A3 = 0, pfDIN_A4 = 1, pfDIN_A5 = 2, pfUS_Letter = 19 };
    // What a path operation does with its path.
    enum PathMode { pmNone, pmFill, pmStroke, pmFillStroke };
    // Font style word: italic 1, underline 4, and the weight times 2^20 (700 is bold).
    static constexpr int fsItalic = 1;
    static constexpr int fsUnderlined = 4;
    static constexpr int fsBold = 700 << 20;
    // Wrapped text alignment.
    enum TextAlign { taLeft, taCenter, taRight, taJustify };
    enum LineCap { lcButt, lcRound, lcSquare };
    enum TextDrawMode { dmNormal, dmStroke, dmFillStroke };

    // code, message, type word. A result other than 0 for an error (not a warning) stops the
    // document: it has failed.
    using ErrorEvent = std::function<int(int code, const QString& message, int type)>;
    ErrorEvent Event_Error;

    Dynapdf();
    ~Dynapdf();
    Dynapdf(const Dynapdf&) = delete;
    Dynapdf& operator=(const Dynapdf&) = delete;

    // Starts an empty document that CloseFile writes to path. A document still open is dropped.
    // The document information and the size of new pages carry over from the last document.
    bool CreateNewPDF(const QString& path);
    // Ends the open page, copies the pages in, writes the file and ends the document. False, after
    // an error report, when the file could not be written.
    bool CloseFile();
    bool isOpen() const;
    // After the first failed write (reported once, with the system's reason and the folder) or an
    // error report its handler answered with a stop: nothing more is drawn, reported or written,
    // and CloseFile writes nothing and returns false.
    bool failed() const;
    // Pages so far, the open one and those copied in included.
    int GetPageCount() const;
    void SetDocInfo(int key, const QString& text);
    QString docInfo(int key) const;

    // Opens a new last page (ending the open one) of the size set for new pages.
    bool Append();
    // Ends the open page; false when none is open.
    bool EndPage();
    bool pageOpen() const;
    // Removes page n (1-based) from the document.
    bool DeletePage(int n);
    // Page size and orientation apply to the open page when it has no drawing yet, else to the
    // pages appended later.
    bool SetPageFormat(int code);
    void SetPageWidth(double points);
    void SetPageHeight(double points);
    // 90 or 270 turns the page to landscape, 0 or 180 back to portrait.
    void SetOrientationEx(int degrees);
    double GetPageWidth() const;
    double GetPageHeight() const;

    // Copies every page of another PDF file in front of page targetPage (GetPageCount() + 1 appends
    // them). The file is read and checked at once; one that cannot be read is reported and left
    // out. Returns the number of pages copied in, 0 on failure.
    int ImportPDFFile(const QString& path, int targetPage);

    // Drawing on the open page. Each does nothing (after an error report) without an open page.
    // Colours: stroke and fill; a new page starts black, with line width 1, no dash, butt caps.
    // False (after an error report) for an invalid colour, which changes nothing.
    bool SetColors(const QColor& colour);
    bool SetFillColor(const QColor& colour);
    bool SetStrokeColor(const QColor& colour);
    void SetLineWidth(double points);
    double GetLineWidth() const;
    void SetLineCapStyle(LineCap cap);
    // Dash and gap lengths in points, the pattern starting phase points in.
    void SetLineDashPattern(const QList<double>& dashes, double phase = 0);
    void ResetLineDashPattern();

    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void StrokePath();
    // Closes the path and fills it (the polygon's fill).
    void ClosePath(PathMode mode = pmFill);
    void Rectangle(double x, double y, double w, double h, PathMode mode);
    void RoundRectEx(double x, double y, double w, double h, double rx, double ry, PathMode mode);
    void Ellipse(double x, double y, double w, double h, PathMode mode);
    void DrawCircle(double cx, double cy, double radius, PathMode mode);
    void Triangle(double x1, double y1, double x2, double y2, double x3, double y3, PathMode mode);

    void SaveGraphicState();
    void RestoreGraphicState();
    void TranslateCoords(double x, double y);
    void ScaleCoords(double sx, double sy);
    // Degrees, counter-clockwise as seen on the page.
    void RotateCoords(double degrees, double originX = 0, double originY = 0);

    // Selects the text font: family ("Courier" is a real monospaced family), style word, size in
    // points. False when no such family exists: the system's substitute is used.
    bool SetFont(const QString& family, int style, double size);
    QFont font() const;
    double fontSize() const;
    QString fontFamily() const;
    void SetTextDrawMode(TextDrawMode mode);
    // One line of text whose top is at y.
    void WriteText(double x, double y, const QString& text);
    // Text wrapped into the box at its words; a height of -1 leaves the box open downwards.
    void WriteFText(const QRectF& box, TextAlign align, const QString& text);
    double GetTextWidth(const QString& text) const;
    double GetFTextHeight(double width, TextAlign align, const QString& text) const;
    double GetAscent() const;
    double GetCapHeight() const;
    // The family the document writes for a requested one.
    static QString fontFamilyFor(const QString& requested);

    // Places the picture scaled into the box. The same QImage placed again is stored once. While
    // SetUseTransparency is on, pixels of the transparent colour are left out.
    void InsertPicture(const QImage& picture, double x, double y, double w, double h);
    void SetUseTransparency(bool on);
    void SetTransparentColor(const QColor& colour);
    // The quality, 0 to 100, at which InsertPhoto stores pictures as JPEG; 100 stores them without
    // loss, as InsertPicture always does.
    void SetJPEGQuality(int quality);
    int GetJPEGQuality() const;
    // For many large pictures placed long after they are made, such as a page map's: the picture
    // is coded for the document on another thread from now on, where the writer would code each
    // when it is placed, one after another, holding up the pages. Taken as opaque. Returns the
    // number InsertCodedPicture places it by.
    int CodePicture(const QImage& picture);
    // The same for a picture still being made, of that size (at least 3 pixels wide): coded on the
    // thread that makes it, as soon as it is there.
    int CodePicture(QSize size, QFuture<QImage> picture);
    // Places a picture given to CodePicture as InsertPicture would place it; placed again, it is
    // stored once.
    void InsertCodedPicture(int picture, double x, double y, double w, double h);
    // A picture such as a photograph or a cover, placed as InsertPicture does but stored at the JPEG
    // quality (the writer's own JPEG coding then gets it at that quality's detail).
    void InsertPhoto(const QImage& picture, double x, double y, double w, double h);

    // Vector shapes drawn about their origins (see VectorShapes.h).
    void drawObject(const Object2D& shape);
    void drawObject(const Object2D& shape, int x, int y);

    // The painter of the open page, begun on first use, for drawing code written for a QPainter;
    // null without an open page. Its state is the document's: leave it as found.
    QPainter* painter();
    // Text measurements at the writer's resolution.
    QPaintDevice* device();

    // Runs draw with every drawing operation going onto picture instead of a page, scaled so that
    // a page of pageSize points fills it: a small picture of a page drawn by the page's own code.
    // No page is added; an open page and the graphics state are as they were afterwards.
    void drawPicture(QImage& picture, QSizeF pageSize, const std::function<void()>& draw);
    // What drawing starts from: the colours, line, path, font, text mode, transparency and the
    // page's size. Given to another document, a page's picture is drawn there as it is here, on a
    // thread of its own.
    struct DrawingState;
    std::shared_ptr<const DrawingState> drawingState() const;
    void setDrawingState(const DrawingState& state);

private:
    struct State;
    std::unique_ptr<State> d;
    void report(int code, const QString& message, int type);
    void fail(const QString& message);
    bool workingFileFailed();
    bool acceptColour(const QColor& colour, const char* operation);
    bool beginPage();
    QPainter* drawing(const char* what);
    void applyPen(QPainter& p) const;
    void applyBrush(QPainter& p) const;
    void shrunkPicture(QPainter& p, const QImage& picture, const QRectF& box);
    void finishPath(PathMode mode);
    void DrawGroup(const Object2D& shape);
    void DrawOval(const Object2D& shape);
    void DrawPixmap(const Object2D& shape);
    void DrawRect(const Object2D& shape);
    void DrawString(const Object2D& shape);
    void SetupGraphicsState(const Object2D& shape);
};
