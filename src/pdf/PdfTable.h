#pragma once
// A table drawn on the pages of a PDF document: fixed column widths, rows that grow with their
// wrapped text and pictures, per-cell font, colours, alignment, padding and borders. It is filled
// completely first and then drawn a part at a time: DrawTable draws the rows that fit below a point,
// HaveMore says whether rows are left for the next page. Heading rows repeat on every part.
// Row or column -1 in a setter stands for every row or every column, rows added later included.
#include <QColor>
#include <QMultiHash>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

class Dynapdf;

class PdfTable {
public:
    // Horizontal alignment: 0 left, 1 centre, 2 right. Vertical: 0 top, 1 bottom, 2 centre.
    enum HAlign { hLeft = 0, hCentre = 1, hRight = 2 };
    enum VAlign { vTop = 0, vBottom = 1, vCentre = 2 };

    PdfTable(Dynapdf& pdf, int allocRows, int numCols, double width, double defRowHeight);

    int columnCount() const { return int(colWidths.size()); }
    int rowCount() const { return int(rows.size()); }
    double width() const { return tableWidth; }
    double colWidth(int col) const;

    // Adds a row of at least height points (0: the default height); returns its index.
    int AddRow(double height = 0);
    void SetColWidth(int col, double width);
    // How many rows from the top repeat at the head of every part.
    void SetHeaderRows(int count) { headerRows = count < 0 ? 0 : count; }

    void SetCellText(int row, int col, int hAlign, int vAlign, const QString& text);
    // The picture is drawn w x h points, over the text (foreground) or under it. Pictures with the
    // same pixels are kept once, so the document stores one copy.
    void SetCellImage(int row, int col, bool foreground, int hAlign, int vAlign, double w, double h,
                      const QImage& picture);
    void SetBackColor(int row, int col, const QColor& colour);
    void SetTextColor(int row, int col, const QColor& colour);
    // family as the document's SetFont takes it; "System" stands for the document's text family.
    void SetFont(int row, int col, const QString& family, int style);
    void SetFontSize(int row, int col, double size);
    void SetFlags(int row, int col, int flags);
    void SetCellPadding(int row, int col, double left, double top, double right, double bottom);
    void SetCellSpacing(int row, int col, double left, double top, double right, double bottom);
    void SetBorderColor(int row, int col, const QColor& colour);
    void SetBorderWidth(int row, int col, double left, double top, double right, double bottom);
    void SetGridWidth(double horizontal, double vertical);
    // Widens each column too narrow for its widest word or picture, so no word breaks: first
    // into the table's unused width, then by narrowing columns wider than their own words need.
    // When that is not enough, the heading words of such a column get a smaller size first.
    // Then, while the table has unused width, a column whose texts would wrap takes what it
    // needs to keep each on one line, the column that needs least first. Columns of width 0 stay
    // hidden.
    void FitColumnsToWords();

    // Draws, at (x, y) on the open page, the heading rows and the next rows that fit within
    // maxHeight; returns the height drawn. With cutOversize, a first row that does not fit is
    // split (a row whose only content is one text: the words that fit, the rest in the next part)
    // or else drawn cut off at maxHeight, so a part on a fresh page always moves on; without it (a
    // part that starts low on a page) such a row waits for the next part and nothing is drawn.
    double DrawTable(double x, double y, double maxHeight, bool cutOversize = true);
    bool HaveMore() const { return nextRow < int(rows.size()); }
    // Rows the last DrawTable drew for the first time (repeated headings not counted).
    int rowsDrawnLast() const { return lastPartRows; }
    // The height a row takes, spacing included.
    double rowHeight(int row);

    struct Picture {
        QImage image;
        bool foreground = true;
        int hAlign = hRight, vAlign = vCentre;
        double w = 0, h = 0;
    };
    struct Cell {
        QString text;
        bool hasText = false;
        int hAlign = hLeft, vAlign = vTop;
        std::optional<Picture> picture;
        std::optional<QColor> back;
        QColor textColour = Qt::black;
        QString family = QStringLiteral("Helvetica");
        int style = 0;
        double size = 10;
        int flags = 0;
        double pad[4] = {0, 0, 0, 0};   // left, top, right, bottom
        double space[4] = {0, 0, 0, 0}; // spacing outside the border
        QColor borderColour = Qt::black;
        double border[4] = {0, 0, 0, 0};
    };
    // For tests and callers that check what a cell holds.
    const Cell& cell(int row, int col) const;

private:
    Dynapdf& pdf;
    double tableWidth;
    double defaultHeight;
    std::vector<double> colWidths;
    std::vector<Cell> defaults; // per column: what a new row's cells start with
    struct Row {
        std::vector<Cell> cells;
        double minHeight = 0;
        double measured = -1; // cached height, -1 when not known
    };
    std::vector<Row> rows;
    QMultiHash<size_t, QImage> images; // one per distinct picture, by a hash of its pixels
    int headerRows = 0;
    int nextRow = 0;
    int lastPartRows = 0;
    double gridH = 0, gridV = 0;

    template <typename F> void forCells(int row, int col, F&& f);
    QImage shared(const QImage& picture);
    void drawRow(int row, double x, double y, double height, double clipHeight);
    // Draws as many whole words of a row's only text as fit the room and keeps the rest in the
    // row; the height drawn, or 0 when the row has pictures, several texts or no word fits.
    double drawTextHead(int row, double x, double y, double room);
    void selectFont(const Cell& c);
    // The width a cell needs for its widest word with its padding, and for its picture.
    double cellNeed(const Cell& c);
    // The width a cell needs for each of its lines unwrapped, padding included.
    double lineNeed(const Cell& c);
    void wholeLines();
    // The text with each word wider than the room broken across lines, so a narrow column
    // shows all of it; the cell's font must be selected.
    QString fitted(const QString& text, double room) const;
};
