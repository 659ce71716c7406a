// A symbol number as a font selection and one character.
#include "pdf/PdfSymbols.h"

#include "base/Strings.h"
#include "platform/Dynapdf.h"
#include "render/SymbolFont.h"

#include <QFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own folder and an open document without a page, which selecting a font and
// measuring text do not need here.
class PdfSymbolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SymbolFont::applyDefaultSymbolMapping();
        ASSERT_TRUE(SymbolFont::activate());
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(pdf.CreateNewPDF(dir.filePath(QStringLiteral("s.pdf"))));
    }
    // Declared before pdf and so destroyed after it: the folder outlives the document that writes
    // into it.
    QTemporaryDir dir;
    Dynapdf pdf;
};

TEST_F(PdfSymbolsTest, LettersDigitsAndMarksComeFromCourierTheRestFromTheSymbolFont) {
    const QString courier = Dynapdf::fontFamilyFor(QStringLiteral("Courier"));
    const QString symbols = SymbolFont::family();
    // The rows probe the ends of the ranges. At 216 to 229 the expected code is the symbol less
    // 167 (216 gives 49, "1"), at 230 to 255 the symbol less 165 (230 gives 65, "A"). Codes 63 and
    // 64, "?" and "@", fall between the two and come from 136 and 146.
    const struct {
        qint64 symbol;
        QString text; // empty: the symbol font's character of the mapping table
        QString family;
    } cases[] = {
        {64, QStringLiteral("a"), courier},
        {100, QStringLiteral("e"), courier},
        {136, QStringLiteral("?"), courier},
        {141, QStringLiteral("k"), courier},
        {146, QStringLiteral("@"), courier},
        {216, QStringLiteral("1"), courier},
        {224, QStringLiteral("9"), courier},
        {225, QStringLiteral(":"), courier},
        {229, QStringLiteral(">"), courier},
        {230, QStringLiteral("A"), courier},
        {255, QStringLiteral("Z"), courier},
        {215, QString(), symbols},
        {1, QString(), symbols},
        {0, QString(), symbols},
        {256, QStringLiteral("A"), symbols},
        {-1, QStringLiteral("A"), symbols},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        // Family and size differ from the expected ones, so the checks below cannot pass on what
        // the previous case left.
        pdf.SetFont(QStringLiteral("Arial"), 0, 3); // something else first
        const QString text = saveasPDFGetSetSymbol(&pdf, 9, c.symbol, symbols);
        const QString expected =
            c.text.isEmpty() ? Strings::symsubcourier(static_cast<int>(c.symbol)) : c.text;
        EXPECT_EQ(text, expected);
        EXPECT_EQ(text.size(), 1);
        EXPECT_EQ(pdf.fontFamily(), c.family);
        EXPECT_DOUBLE_EQ(pdf.fontSize(), 9);
        EXPECT_FALSE(pdf.font().bold());
        EXPECT_FALSE(pdf.font().italic());
    }
    // The character of 64 stays "a" whatever the mapping table says for it.
    EXPECT_NE(Strings::symsubcourier(64), QStringLiteral("a"));
}

TEST_F(PdfSymbolsTest, TinySizesBecomeHalfAPoint) {
    const struct {
        double asked, used;
    } cases[] = {{0.01, 0.5}, {0.0, 0.5}, {-3, 0.5}, {0.02, 0.02}, {7.5, 7.5}};
    for (const auto& c : cases) {
        saveasPDFGetSetSymbol(&pdf, c.asked, 216, SymbolFont::family());
        EXPECT_DOUBLE_EQ(pdf.fontSize(), c.used) << c.asked;
    }
}

TEST_F(PdfSymbolsTest, NoDocumentGivesA) {
    // With a document 216 gives "1", so this "A" comes from the null pointer.
    EXPECT_EQ(saveasPDFGetSetSymbol(nullptr, 9, 216, SymbolFont::family()), QStringLiteral("A"));
}

// The symbol font's character measures as a glyph of that font, not as a substitute's.
TEST_F(PdfSymbolsTest, TheSymbolFontIsTheShippedOne) {
    EXPECT_TRUE(pdf.SetFont(SymbolFont::family(), 0, 10));
    const QString text = saveasPDFGetSetSymbol(&pdf, 10, 20, SymbolFont::family());
    EXPECT_GT(pdf.GetTextWidth(text), 0.5);
}

} // namespace
