/*
 * Turns the print options into a one-element XML document and back, with each option held in an
 * attribute. Reading has two stages: the document is parsed to its end while the root's attributes
 * are gathered in a hash, and only a document that passes has its values applied. They go into a
 * copy that replaces the caller's options in one step, so a refused document leaves those
 * untouched. Writer and reader must agree on the attribute names and on how a flag that is off is
 * shown.
 */
#include "print/PrintSettingsFile.h"

#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

const QString kRoot = QStringLiteral("PrintPreferences");

QString number(double v) {
    return QLocale::c().toString(v, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// Finds the longest start made of a sign, ASCII digits and one point, and converts only that.
// Exponents are not part of it, so "1e5" gives 1.
double leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    int digits = 0;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i, ++digits;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i, ++digits;
    }
    // Digits on both sides of the point are counted, so ".5" is a number while "-." gives 0.
    if (digits == 0) return 0.0;
    bool ok = false;
    const double v = QLocale::c().toDouble(t.left(i), &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QByteArray writePrintSettings(const PrintPresetOptions& o) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(kRoot);
    auto flag = [&w](const char* name, bool on) {
        if (on) w.writeAttribute(QString::fromLatin1(name), QStringLiteral("true"));
    };
    w.writeAttribute(QStringLiteral("printsize"), number(o.m_PrintSize));
    w.writeAttribute(QStringLiteral("printstyle"), QString::number(o.m_printstyle));
    flag("printkey", o.m_printkey);
    w.writeAttribute(QStringLiteral("printoverlap"), QString::number(o.pdfOverlap));
    flag("printgreybs", o.bBSGrey);
    flag("printcentres", o.bPrintCentres);
    flag("printgrid", o.chkGrid);
    // Stored negated, and negated again on reading: a preset without this attribute turns
    // bprintRealCols on.
    flag("printaltcolors", !o.bprintRealCols);
    flag("printRowNumbers", o.printRowNumbers);
    flag("printpageno", o.bShowPageNo);
    w.writeAttribute(QStringLiteral("printlm"), number(o.printleftmargin));
    flag("printtitle", o.printtitle);
    // Written in both states, unlike the other flags, because the reader compares this text with
    // "true" and does not go by presence.
    w.writeAttribute(QStringLiteral("chkUsedOnly"), o.chkUsedOnly ? QStringLiteral("true") : QStringLiteral("false"));
    w.writeAttribute(QStringLiteral("printcopyrite"), o.mCopyRite);
    w.writeAttribute(QStringLiteral("printthick"), QString::number(o.printthick));
    w.writeAttribute(QStringLiteral("printthin"), QString::number(o.printthin));
    w.writeAttribute(QStringLiteral("printfont"), o.fontname);
    flag("printtitlewanted", o.printtitle);
    flag("printcopywanted", o.mPdfCopyrite);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

PrintSettingsStatus readPrintSettings(const QByteArray& document, PrintPresetOptions& options) {
    if (document.size() > kMaxPrintSettingsBytes) return PrintSettingsStatus::Unreadable;
    QXmlStreamReader r(document);
    // Entities would let a small file grow without bound; a document type is never part of a preset.
    r.setEntityResolver(nullptr);
    bool seenFirst = false;
    bool rootOk = false;
    QHash<QString, QString> attrs;
    // Runs on past the root so that a fault further down still shows in hasError. Only the first
    // node's attributes are kept; nested elements add nothing.
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::Invalid) break;
        if (t == QXmlStreamReader::StartDocument || t == QXmlStreamReader::EndDocument) continue;
        if (t == QXmlStreamReader::Characters && r.isWhitespace() && !seenFirst) continue;
        // Only the XML declaration and white space may stand before the root. An XML comment there
        // counts as the first node and makes the result WrongRoot.
        if (!seenFirst) {
            seenFirst = true;
            if (t == QXmlStreamReader::StartElement &&
                r.name().compare(kRoot, Qt::CaseInsensitive) == 0) {
                rootOk = true;
                for (const QXmlStreamAttribute& a : r.attributes())
                    attrs.insert(a.name().toString(), a.value().toString());
            }
        }
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference) rootOk = false;
    }
    // Tested before rootOk, which a document that breaks off after its root tag has already set.
    if (r.hasError()) return PrintSettingsStatus::Unreadable;
    if (!seenFirst) return PrintSettingsStatus::Empty;
    if (!rootOk) return PrintSettingsStatus::WrongRoot;

    using B = PrintPresetBounds;
    auto value = [&attrs](const char* name) { return attrs.value(QString::fromLatin1(name)); };
    // Presence decides: a missing or empty attribute clears the option, and other text sets it.
    // This matches a writer that leaves out flags that are off.
    auto flag = [&](const char* name, bool& target) { target = !value(name).isEmpty(); };
    // A margin of "12.5mm" is read as 12.5 and held to 10. Text without a number counts as 0, so a
    // print size of "abc" becomes the lower bound, 6.
    auto real = [&](const char* name, double& target, double lo, double hi) {
        const QString v = value(name);
        if (!v.isEmpty()) target = std::clamp(leadingNumber(v), lo, hi);
    };
    auto whole = [&](const char* name, int& target, int lo, int hi) {
        const QString v = value(name);
        if (v.isEmpty()) return;
        // Truncated toward zero, then held to the bounds (an out-of-range double never reaches int).
        const double d = std::trunc(leadingNumber(v));
        target = int(std::clamp(d, double(lo), double(hi)));
    };
    auto text = [&](const char* name, QString& target) {
        const QString v = value(name);
        if (!v.isEmpty()) target = v;
    };

    PrintPresetOptions o = options;
    real("printsize", o.m_PrintSize, B::kSizeMin, B::kSizeMax);
    whole("printstyle", o.m_printstyle, B::kStyleMin, B::kStyleMax);
    flag("printkey", o.m_printkey);
    whole("printoverlap", o.pdfOverlap, B::kOverlapMin, B::kOverlapMax);
    flag("printgreybs", o.bBSGrey);
    flag("printcentres", o.bPrintCentres);
    flag("printgrid", o.chkGrid);
    bool alt = false;
    flag("printaltcolors", alt);
    o.bprintRealCols = !alt;
    flag("printRowNumbers", o.printRowNumbers);
    flag("printpageno", o.bShowPageNo);
    real("printlm", o.printleftmargin, B::kMarginMin, B::kMarginMax);
    // "printtitle" is written for older readers; the title option comes back from "printtitlewanted".
    flag("printtitlewanted", o.printtitle);
    flag("printcopywanted", o.mPdfCopyrite);
    text("printcopyrite", o.mCopyRite);
    whole("printthick", o.printthick, B::kThickMin, B::kThickMax);
    whole("printthin", o.printthin, B::kThinMin, B::kThinMax);
    text("printfont", o.fontname);
    o.chkUsedOnly = value("chkUsedOnly").compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    options = o;
    return PrintSettingsStatus::Applied;
}
