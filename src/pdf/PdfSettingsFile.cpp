/*
 * Turns the export dialog's snapshot into a one-element XML document and back. The writer stores
 * the controls as attributes of that element and leaves out flags that are off; the reader takes a
 * missing flag as off, so the two halves depend on the same attribute names. Reading first parses
 * the whole document into a table of names and values, then fills a copy of the snapshot and hands
 * it over only at the end, so a refused document leaves the caller's values alone. Cover and
 * footer paths go through the path check before they replace the ones held.
 */
#include "pdf/PdfSettingsFile.h"

#include "base/Routines.h"
#include "chart/NumberText.h"

#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {
const QString kRoot = QStringLiteral("Preferences");
} // namespace

// Relative paths are refused, since what they name depends on the working directory. The type goes
// by the suffix after the last dot, in lower case, so "Cover.PDF" passes and a file without a
// suffix does not. The reader keeps the old path when this says no.
bool pdfCoverPathAllowed(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.exists() || !info.isFile()) return false;
    static const QStringList kTypes = {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"),
                                       QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("gif"),
                                       QStringLiteral("tif"), QStringLiteral("tiff")};
    return kTypes.contains(info.suffix().toLower());
}

// The attributes all belong to the one start element, so no content may be written before the last
// of them, and a name may be used only once or the document is no longer well-formed. Texts go in
// even when empty and rows even when 0; only flags are left out.
QByteArray writePdfSettings(const PdfDialogSnapshot& d, bool metric) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(kRoot);
    const auto flag = [&w](const char* name, bool on) {
        if (on) w.writeAttribute(QString::fromLatin1(name), QStringLiteral("true"));
    };
    const auto text = [&w](const char* name, const QString& value) { w.writeAttribute(QString::fromLatin1(name), value); };
    const auto index = [&w](const char* name, int value) {
        w.writeAttribute(QString::fromLatin1(name), QString::number(value));
    };
    flag("bkey", d.key);
    flag("chkSorter", d.sorter);
    flag("chkPrintMap", d.printMap);
    flag("chkColorways", d.colorways);
    flag("bkeyPerPage", d.keyPerPage);
    flag("bcolname", d.name);
    flag("bcolnumber", d.number);
    text("pdfEstimateName", d.estimatesText);
    flag("bColEstimate", d.estimate);
    text("pdfCommentsName", d.commentsText);
    flag("bcolcomments", d.comments);
    flag("bskeins", d.skeins);
    flag("bbackskey", d.backsKey);
    index("pdfpagesize", d.pageRow);
    text("pdflmargin", d.marginLeft);
    text("pdfrmargin", d.marginRight);
    text("pdftmargin", d.marginTop);
    text("pdfbmargin", d.marginBottom);
    text("txtSizeDetails", d.sizeDetails);
    flag("pdfFromBott", d.fromBott);
    text("pdfcoverDocument", d.coverFile);
    flag("pdfCover", d.cover);
    text("pdfcoverDocumentFooter", d.coverFileFooter);
    flag("pdfCoverFooter", d.coverFooter);
    index("previewmode", d.previewRow);
    flag("bCentreLines", d.centres);
    flag("bGrid", d.grid);
    flag("bdashed", d.dashed);
    flag("outputtype", d.numbers);
    flag("m_pdfPagenos", d.pages);
    flag("mPdfCopyrite", d.copyrite);
    flag("pdftitlewanted", d.title);
    flag("pdfsizewanted", d.sizeWanted);
    // The position in this list is the index into options, and readPdfSettings has the same list.
    // A new order here must be made there too, or a preset would switch on the wrong styles.
    static const char* const kStyles[8] = {"bWants0_blocks",   "bWants1_symbols", "bWants2_colsymbols",
                                           "bWants3_symoncolor", "bWants4_stitches", "bWants5_tent",
                                           "bWants6_canvas",   "bWants7_diamonds"};
    for (size_t i = 0; i < 8; ++i)
        flag(kStyles[i], d.options[i]);
    text("lblWidth", d.widthText);
    // Written as on whatever the snapshot holds; readPdfSettings does not look at it.
    flag("bUseAlt", true);
    flag("bUsedAreaOnly", d.usedOnly);
    flag("bcolBeads", d.beads);
    flag("bColknots", d.knots);
    flag("bstitches", d.stitches);
    flag("bstrands", d.strands);
    index("thk", d.thickRow);
    index("thn", d.thinRow);
    text("m_pdfAuthor", d.author);
    // The reader needs the count to know which width attributes to ask for. They are numbered from
    // 0, so three columns give PrevColWidth0 to PrevColWidth2.
    index("PrevColCount", int(d.keyWidths.size()));
    for (size_t i = 0; i < d.keyWidths.size(); ++i)
        w.writeAttribute(QStringLiteral("PrevColWidth%1").arg(i), QString::number(d.keyWidths[i]));
    // The margins' unit, so that a preset made in the other unit still gives the same page.
    text("units", metric ? QStringLiteral("mm") : QStringLiteral("in"));
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

PdfSettingsStatus readPdfSettings(const QByteArray& document, PdfDialogSnapshot& snapshot, bool metric,
                                  const PdfPresetRows& rows, const QLocale& locale) {
    // Checked before any parsing; a document of exactly 1048576 bytes still passes.
    if (document.size() > kMaxPdfSettingsBytes) return PdfSettingsStatus::Unreadable;
    QXmlStreamReader r(document);
    // A preset never has a document type: entities could make a small file grow without bound.
    r.setEntityResolver(nullptr);
    bool seenRoot = false, rootOk = false, typed = false;
    QHash<QString, QString> attrs;
    // Reads on to the end after the root has been seen, so damage further down refuses the preset
    // too. Only the first start element is looked at; seenRoot makes the loop pass over nested
    // ones.
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::Invalid) break;
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference) typed = true;
        if (t != QXmlStreamReader::StartElement || seenRoot) continue;
        seenRoot = true;
        if (r.name().compare(kRoot, Qt::CaseInsensitive) != 0) continue;
        rootOk = true;
        for (const QXmlStreamAttribute& a : r.attributes())
            attrs.insert(a.name().toString(), a.value().toString());
    }
    // Form is judged before the root's name: a broken document with a foreign root is Unreadable,
    // not WrongRoot. An empty document ends in a parser error and comes out here as well.
    if (r.hasError() || typed || !seenRoot) return PdfSettingsStatus::Unreadable;
    if (!rootOk) return PdfSettingsStatus::WrongRoot;

    const auto value = [&attrs](const char* name) { return attrs.value(QString::fromLatin1(name)); };
    const auto has = [&attrs](const char* name) { return attrs.contains(QString::fromLatin1(name)); };
    const auto flag = [&](const char* name) {
        return value(name).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    };
    // An empty or missing attribute leaves the target as it was. The bounds are the first and last
    // row, so 18 rows give 0 to 17; the inner max keeps the upper bound at 0 for a list without
    // rows.
    const auto row = [&](const char* name, int count, int& target) {
        const QString v = value(name);
        if (v.isEmpty()) return;
        target = int(NumberText::leadingIntegerIn(v.trimmed(), 0, std::max(count - 1, 0)));
    };
    // For texts that a blank in the preset must not wipe out. Others, such as the size details,
    // are replaced even by an empty text.
    const auto keepUnlessEmpty = [&](const char* name, QString& target) {
        const QString v = value(name);
        if (!v.isEmpty()) target = v;
    };

    PdfDialogSnapshot d = snapshot;
    d.key = flag("bkey");
    d.sorter = flag("chkSorter");
    d.printMap = flag("chkPrintMap");
    d.colorways = flag("chkColorways");
    d.keyPerPage = flag("bkeyPerPage");
    d.name = flag("bcolname");
    d.number = flag("bcolnumber");
    keepUnlessEmpty("pdfEstimateName", d.estimatesText);
    d.estimate = flag("bColEstimate");
    keepUnlessEmpty("pdfCommentsName", d.commentsText);
    d.comments = flag("bcolcomments");
    d.skeins = flag("bskeins");
    d.backsKey = flag("bbackskey");
    // A preset without a page size goes back to the first row, unlike the other popups, which keep
    // the row the snapshot had.
    d.pageRow = 0;
    row("pdfpagesize", rows.pages, d.pageRow);

    // Margins are kept as typed; a preset that says it was made in the other unit is converted.
    QString margins[4] = {value("pdflmargin"), value("pdfrmargin"), value("pdftmargin"), value("pdfbmargin")};
    const QString units = value("units").trimmed().toLower();
    // With no unit, or one that is neither of these two, the margins count as already being in the
    // dialog's unit and their text is taken over unchanged.
    const bool presetMetric = units == QLatin1String("mm") ? true : units == QLatin1String("in") ? false : metric;
    if (presetMetric != metric) {
        for (QString& m : margins) {
            bool ok = false;
            double v = locale.toDouble(m.trimmed(), &ok);
            // Text that is not a finite number becomes 0 before the conversion. For a dialog in
            // inches, 12.7 from a millimetre preset gives 12.7 / 25.4 = 0.5, written back with two
            // decimals in the locale's form.
            if (!ok || !std::isfinite(v)) v = 0;
            v = presetMetric ? v / 25.4 : v * 25.4;
            m = locale.toString(v, 'f', 2);
        }
    }
    d.marginLeft = margins[0];
    d.marginRight = margins[1];
    d.marginTop = margins[2];
    d.marginBottom = margins[3];
    d.sizeDetails = value("txtSizeDetails").left(50);
    d.fromBott = flag("pdfFromBott");
    // Paths only to files the book can take; the boxes stay as the user left them or go off.
    const QString cover = value("pdfcoverDocument");
    if (pdfCoverPathAllowed(cover)) d.coverFile = cover;
    d.cover = d.cover && flag("pdfCover");
    const QString footer = value("pdfcoverDocumentFooter");
    if (pdfCoverPathAllowed(footer)) d.coverFileFooter = footer;
    d.coverFooter = d.coverFooter && flag("pdfCoverFooter");
    row("previewmode", rows.previews, d.previewRow);
    d.centres = flag("bCentreLines");
    d.grid = flag("bGrid");
    d.dashed = flag("bdashed");
    d.numbers = flag("outputtype");
    d.pages = flag("m_pdfPagenos");
    d.copyrite = flag("mPdfCopyrite");
    d.title = flag("pdftitlewanted");
    d.sizeWanted = flag("pdfsizewanted");
    static const char* const kStyles[8] = {"bWants0_blocks",   "bWants1_symbols", "bWants2_colsymbols",
                                           "bWants3_symoncolor", "bWants4_stitches", "bWants5_tent",
                                           "bWants6_canvas",   "bWants7_diamonds"};
    for (size_t i = 0; i < 8; ++i)
        d.options[i] = flag(kStyles[i]);
    d.widthText = value("lblWidth").left(3);
    d.usedOnly = flag("bUsedAreaOnly");
    d.beads = flag("bcolBeads");
    d.knots = flag("bColknots");
    d.stitches = flag("bstitches");
    d.strands = flag("bstrands");
    row("thk", rows.thick, d.thickRow);
    row("thn", rows.thin, d.thinRow);
    keepUnlessEmpty("m_pdfAuthor", d.author);

    // The key list has a swatch column and at most eight others.
    const qint64 count = NumberText::leadingInteger(value("PrevColCount").trimmed());
    // Clamped while still 64 bits wide, so a huge count cannot wrap round on its way to int. A
    // negative count gives no columns. In both cases the result differs from the count and is
    // logged.
    const int columns = int(std::clamp<qint64>(count, 0, kPdfKeyColumnsKept));
    if (columns != count)
        Routines::WriteLog(QStringLiteral("PDF preset: %1 key columns held to %2").arg(count).arg(columns));
    d.keyWidths.assign(size_t(columns), 0);
    for (int i = 0; i < columns; ++i)
        d.keyWidths[size_t(i)] = int(NumberText::leadingIntegerIn(
            attrs.value(QStringLiteral("PrevColWidth%1").arg(i)).trimmed(), 0, 2000));
    // A preset that says nothing about key columns leaves the list empty; the snapshot's former
    // widths do not survive it.
    if (!has("PrevColCount")) d.keyWidths.clear();
    snapshot = d;
    return PdfSettingsStatus::Applied;
}
