#pragma once
// The PDF export options of the application (Kestrova::pdfSetts): user choices kept in the
// preferences, and working values of one export that are never kept. A plain record.
#include <QColor>
#include <QImage>
#include <QString>

class PDFSettings {
public:
    bool bCentreLines = true;
    bool bcolBeads = true;
    bool bcolcomments = true;
    bool bColEstimate = true;
    bool bColknots = false;
    bool bcolname = true;
    bool bcolnumber = true;
    bool bdashed = true;
    bool bGrid = true;
    bool bkey = true;
    bool bKeyPerPage = false;
    bool bPageMap = false;
    bool bstitches = true;
    bool bstrands = true;
    bool bUseAlt = false;
    bool bUsedAreaOnly = false;
    int gmaxhei = 999; // rows per page while an export runs
    int gmaxwid = 60;  // stitches across a page; 999 = the whole width
    int gstyle = 1;    // chart style being drawn
    int keywidth0 = 30;
    int keywidth1 = 80;
    int keywidth2 = 100;
    int keywidth3 = 30;
    int keywidth4 = 30;
    int keywidth5 = 30;
    int keywidth6 = 30;
    int keywidth7 = 0;
    int keywidth8 = 0;
    int keywidth9 = 0; // not kept in the preferences
    double marginbottom_mm = 15.0;
    double marginleft_mm = 10.0;
    double marginright_mm = 10.0;
    double margintop_mm = 15.0;
    bool mPdfCopyrite = false;
    int mPDFFatTent = 3; // tent-stitch look of the cell pictures, 0 to 3
    QString m_PDFAuthor;
    bool m_PdfPagenos = false;
    QString m_pdfTitle;
    bool numberrows = true;
    int outputstyle = 1;
    bool PageLandscape = false;
    QString PageSize = QStringLiteral("A4"); // its first two letters select the size
    QString pdfCommentsName = QStringLiteral("#msEstLength");
    bool PdfCover = false;
    QString pdfcoverDocument;
    int pdfOverlap = 0;
    QColor pdfOverlapColor = QColor(0, 0, 0);
    int pdfScale = 0; // symbol size in per cent when the symbol font is not used
    QString pdfSizeDetails;
    bool pdfSizeWanted = false;
    QColor pdfThkColor = QColor(0, 0, 0);
    QColor pdfThnColor = QColor(0, 0, 0);
    bool pdfTitleWanted = true;
    QImage previewpicture;
    double thk = 0.0;
    double thn = 0.0;
    int thumbstyle = 0;
    bool bUseSkeins = false;
    int jpgQuality = 100;
    int GridSize = 12;
    bool PdfCoverFooter = false;
    QString pdfcoverDocumentFooter;
    QString pdfEstimateName = QStringLiteral("Length");
    bool FromBott = false;
    bool bColorKey = true;
    bool BackStitchKey = true;
    bool chkSorter = false;
    int sortcols = 4;
    QString strnotes;
    bool pdfBPCompensation = false;
    bool bKeyChangesAffectPalette = true;
    bool bColorways = false;
    bool bWants0_blocks = false;
    bool bWants1_symbols = true;
    bool bWants2_colsymbols = false;
    bool bWants3_symoncolor = false;
    bool bWants4_stitches = false;
    bool bWants5_tent = false;
    bool bWants6_canvas = false;
    bool bWants7_diamonds = false;
    QString pdfNameName = QStringLiteral("Name");
    QString pdfNumberName = QStringLiteral("Number");
    // Stitch kinds left out of the export.
    bool bExcludeFull = false;
    bool bExcludeHalf = false;
    bool bExcludeBS = false;
    bool bExcludeBeads = false;
    bool bExcludeKnots = false;
    bool bExcludeComments = false;
    bool bExcludeSpecials = false;
    bool bExcludeImages = false;
    bool bExcludeBSBugles = false;
};
