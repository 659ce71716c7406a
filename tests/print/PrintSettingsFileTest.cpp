// Print settings presets: what is written, in which order, and how a read treats each form.
#include "print/PrintSettingsFile.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Checks print presets in both directions. What writePrintSettings produces is parsed back by
// attributesOf into name and value pairs in document order, so a changed order fails as surely as
// a changed value. For reading, preset wraps a piece of attribute text in a root element and
// readPrintSettings applies it to options that start from their defaults. The last test feeds
// documents that must be refused and looks for options that moved away from those defaults.
QList<std::pair<QString, QString>> attributesOf(const QByteArray& doc) {
    QXmlStreamReader r(doc);
    // Returns at the first start element, which is the root. A document without one, or one that
    // breaks before it, gives an empty list, so the comparison in the test fails rather than
    // passing by accident.
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement) {
            QList<std::pair<QString, QString>> out;
            for (const QXmlStreamAttribute& a : r.attributes())
                out.append({a.name().toString(), a.value().toString()});
            return out;
        }
    return {};
}

// The attribute text goes in as it stands, without escaping, so a caller must pass well-formed
// attributes with their quotes.
QByteArray preset(const QString& attrs) {
    return QStringLiteral("<?xml version=\"1.0\"?><PrintPreferences %1/>").arg(attrs).toUtf8();
}

} // namespace

TEST(PrintSettingsFile, FlagsOffAndRealColoursWriteOnlyNumbersTextsAndTheUsedAreaBox) {
    PrintPresetOptions o;
    // A flag that is off leaves its attribute out altogether, because the reader takes any
    // non-empty text as on, even "false". The used area is the exception and is written as
    // "false".
    o.m_printkey = o.bBSGrey = o.bPrintCentres = o.chkGrid = o.printRowNumbers = o.bShowPageNo = false;
    o.printtitle = o.mPdfCopyrite = o.chkUsedOnly = false;
    o.bprintRealCols = true;
    o.m_PrintSize = 18.5;
    o.m_printstyle = 3;
    o.pdfOverlap = 2;
    o.printleftmargin = 10;
    o.printthick = 4;
    o.printthin = 1;
    const QList<std::pair<QString, QString>> want{
        {"printsize", "18.5"}, {"printstyle", "3"}, {"printoverlap", "2"}, {"printlm", "10"},
        {"chkUsedOnly", "false"}, {"printcopyrite", ""}, {"printthick", "4"}, {"printthin", "1"},
        {"printfont", ""}};
    EXPECT_EQ(attributesOf(writePrintSettings(o)), want);
}

TEST(PrintSettingsFile, AlternateColoursAndEveryFlagComeInTheirPlaces) {
    PrintPresetOptions o;
    // Only the flags that need a change are set here. The other names expected below, such as
    // printkey and printgrid, come from flags that are on by default.
    o.bBSGrey = o.mPdfCopyrite = o.chkUsedOnly = true;
    o.bprintRealCols = false;
    QStringList names;
    for (const auto& a : attributesOf(writePrintSettings(o)))
        names << a.first;
    // The title flag gives two attributes, printtitle and, near the end, printtitlewanted. The
    // reader goes by the second one only, as a case further down shows.
    EXPECT_EQ(names, QStringList({"printsize", "printstyle", "printkey", "printoverlap", "printgreybs",
                                  "printcentres", "printgrid", "printaltcolors", "printRowNumbers", "printpageno",
                                  "printlm", "printtitle", "chkUsedOnly", "printcopyrite", "printthick",
                                  "printthin", "printfont", "printtitlewanted", "printcopywanted"}));
}

TEST(PrintSettingsFile, RoundTripGivesEveryOptionBack) {
    // The values must lie inside the ranges the reader clamps to, or the comparison would fail: 9
    // is under the thick line's top of 10, and the margin 3.5 is above its bottom of 2.
    PrintPresetOptions o;
    o.m_PrintSize = 37.25;
    o.m_printstyle = 7;
    o.m_printkey = false;
    o.pdfOverlap = 5;
    o.bBSGrey = true;
    o.bPrintCentres = false;
    o.chkGrid = false;
    o.bprintRealCols = true;
    o.printRowNumbers = false;
    o.bShowPageNo = false;
    o.printleftmargin = 3.5;
    o.printtitle = false;
    o.chkUsedOnly = true;
    // Ampersand, angle brackets and quotes would break an attribute unless the writer escapes them
    // and the reader turns them back.
    o.mCopyRite = QStringLiteral("(c) A & B <\"Rose\">");
    o.printthick = 9;
    o.printthin = 6;
    o.fontname = QStringLiteral("DejaVu Sans");
    o.mPdfCopyrite = true;
    PrintPresetOptions back; // every field different before the read
    ASSERT_EQ(readPrintSettings(writePrintSettings(o), back), PrintSettingsStatus::Applied);
    EXPECT_EQ(back.m_PrintSize, o.m_PrintSize);
    EXPECT_EQ(back.m_printstyle, o.m_printstyle);
    EXPECT_EQ(back.m_printkey, o.m_printkey);
    EXPECT_EQ(back.pdfOverlap, o.pdfOverlap);
    EXPECT_EQ(back.bBSGrey, o.bBSGrey);
    EXPECT_EQ(back.bPrintCentres, o.bPrintCentres);
    EXPECT_EQ(back.chkGrid, o.chkGrid);
    EXPECT_EQ(back.bprintRealCols, o.bprintRealCols);
    EXPECT_EQ(back.printRowNumbers, o.printRowNumbers);
    EXPECT_EQ(back.bShowPageNo, o.bShowPageNo);
    EXPECT_EQ(back.printleftmargin, o.printleftmargin);
    EXPECT_EQ(back.printtitle, o.printtitle);
    EXPECT_EQ(back.chkUsedOnly, o.chkUsedOnly);
    EXPECT_EQ(back.mCopyRite, o.mCopyRite);
    EXPECT_EQ(back.printthick, o.printthick);
    EXPECT_EQ(back.printthin, o.printthin);
    EXPECT_EQ(back.fontname, o.fontname);
    EXPECT_EQ(back.mPdfCopyrite, o.mPdfCopyrite);
}

TEST(PrintSettingsFile, EachFormReadsAsItsTableSays) {
    // The condition gets the options after the read, and the text says which rule failed.
    struct Case {
        const char* attrs;
        std::function<bool(const PrintPresetOptions&)> holds;
        const char* what;
    };
    // Numbers are parsed first and clamped afterwards: "abc" reads 0 and the clamp makes it 2,
    // while "2.9" is cut to 2 and is already in range. Flags follow two rules: chkUsedOnly wants
    // the word true in either case, the others only ask whether the text is non-empty.
    const Case cases[] = {
        {"chkUsedOnly=\"TRUE\"", [](auto& o) { return o.chkUsedOnly; }, "TRUE ticks the used area"},
        {"chkUsedOnly=\"yes\"", [](auto& o) { return !o.chkUsedOnly; }, "yes does not"},
        {"chkUsedOnly=\"1\"", [](auto& o) { return !o.chkUsedOnly; }, "1 does not"},
        {"printthick=\"2.9\"", [](auto& o) { return o.printthick == 2; }, "integers truncate"},
        {"printthick=\"999\"", [](auto& o) { return o.printthick == 10; }, "999 clamped to the arrows' top"},
        {"printthin=\"-4\"", [](auto& o) { return o.printthin == 1; }, "below the range clamped up"},
        {"printoverlap=\"99999999999999999999999\"", [](auto& o) { return o.pdfOverlap == 5; }, "a huge number is held"},
        {"printsize=\"12.5mm\"", [](auto& o) { return o.m_PrintSize == 12.5; }, "leading number"},
        {"printsize=\"\"", [](auto& o) { return o.m_PrintSize == 18.0; }, "empty number keeps"},
        {"printlm=\"abc\"", [](auto& o) { return o.printleftmargin == 2; }, "no number reads 0, held at 2"},
        {"printstyle=\"-1.5\"", [](auto& o) { return o.m_printstyle == 0; }, "negative style held at 0"},
        {"printkey=\"false\"", [](auto& o) { return o.m_printkey; }, "any non-empty flag is on"},
        {"printkey=\"\"", [](auto& o) { return !o.m_printkey; }, "an empty flag is off"},
        {"printsize=\"20\"", [](auto& o) { return !o.m_printkey && !o.chkGrid; }, "absent flags switch off"},
        {"printsize=\"20\"", [](auto& o) { return o.bprintRealCols; }, "no alternate colours: real ones"},
        {"printaltcolors=\"true\"", [](auto& o) { return !o.bprintRealCols; }, "alternate colours"},
        {"printtitle=\"true\"", [](auto& o) { return !o.printtitle; }, "only printtitlewanted is read"},
        {"printfont=\"\" printcopyrite=\"\"", [](auto& o) { return o.fontname == "Kept" && o.mCopyRite == "Mine"; },
         "empty texts keep"},
        {"printfont=\"Serif\" other=\"x\"", [](auto& o) { return o.fontname == "Serif"; }, "unknown ignored"},
    };
    for (const Case& c : cases) {
        PrintPresetOptions o;
        // Both texts start non-empty, so that keeping them can be told from clearing them when the
        // attribute is empty.
        o.fontname = QStringLiteral("Kept");
        o.mCopyRite = QStringLiteral("Mine");
        ASSERT_EQ(readPrintSettings(preset(QString::fromLatin1(c.attrs)), o), PrintSettingsStatus::Applied) << c.what;
        EXPECT_TRUE(c.holds(o)) << c.what;
    }
}

TEST(PrintSettingsFile, DocumentsThatAreNotPresetsChangeNothing) {
    struct Case {
        QByteArray doc;
        PrintSettingsStatus status;
    };
    // The root has to be the first thing after the XML declaration, so a comment, an instruction
    // or a document type before it counts as a wrong root even when the root's name is right. A
    // second element after the root makes the document unreadable, which means that nothing may be
    // applied before the end has been read.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><Preferences printsize=\"99\"/>", PrintSettingsStatus::WrongRoot},
        {"<!-- note --><PrintPreferences printsize=\"99\"/>", PrintSettingsStatus::WrongRoot},
        {"<?pi x?><PrintPreferences printsize=\"99\"/>", PrintSettingsStatus::WrongRoot},
        {"<!DOCTYPE PrintPreferences [<!ENTITY e \"99\">]><PrintPreferences printsize=\"&e;\"/>",
         PrintSettingsStatus::WrongRoot},
        {"", PrintSettingsStatus::Unreadable},
        {"<PrintPreferences printsize=\"99\"", PrintSettingsStatus::Unreadable},
        {"<PrintPreferences printsize=\"99\"/><x/>", PrintSettingsStatus::Unreadable},
        {QByteArray(kMaxPrintSettingsBytes + 1, ' '), PrintSettingsStatus::Unreadable},
    };
    for (const Case& c : cases) {
        PrintPresetOptions o;
        EXPECT_EQ(readPrintSettings(c.doc, o), c.status) << c.doc.left(60).constData();
        // The size would show 99 if a refused document were applied. The key flag catches a
        // subtler slip: none of these documents has printkey, so applying one would switch it off.
        EXPECT_EQ(o.m_PrintSize, 18.0);
        EXPECT_TRUE(o.m_printkey);
    }
    PrintPresetOptions o;
    // Without an XML declaration as well, so that line is optional.
    EXPECT_EQ(readPrintSettings("<printpreferences printsize=\"30\"/>", o), PrintSettingsStatus::Applied)
        << "the root name ignores case";
    EXPECT_EQ(o.m_PrintSize, 30.0);
}
