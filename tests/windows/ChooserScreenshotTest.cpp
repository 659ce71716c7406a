// Pictures of the chooser windows, for looking at by hand:
//   test_windows --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'
// They are written to the folder in KESTROVA_SCREENS (nothing is written without it).
#include "ChooserTestSupport.h"
#include "windows/frmAnyColor.h"
#include "windows/frmPalChoice.h"
#include "windows/frmPalChoicesml.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

using ChooserPictures = ChooserFixture;

// Types each number into the finder and double-clicks the rows that carry exactly that number.
// RowTag turns a row's position in the list into an index into numbers, so the position itself
// must not be used as that index. The finder is emptied at the end, which leaves later row numbers
// counting in the unfiltered list.
void addThreads(frmPalChoice& chooser, const QStringList& numbers) {
    for (const QString& number : numbers) {
        chooser.Finder()->setText(number);
        for (int r = 0; r < chooser.ListCount(); ++r)
            if (chooser.numbers[std::size_t(chooser.RowTag(r))] == number) {
                chooser.selectRow(r);
                chooser.listThreads_DoubleClick();
            }
    }
    chooser.Finder()->clear();
}

TEST_F(ChooserPictures, DISABLED_Screenshot) {
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENS");
    if (folder.isEmpty()) GTEST_SKIP() << "KESTROVA_SCREENS not set";
    // Saving a picture does not create missing folders, so the folder is made first.
    QDir().mkpath(folder);
    const QDir out(folder);
    // Set before the first chooser is constructed, so that each of them is built with the same
    // favourite.
    app->mFavThreads = "DMC";
    {
        frmPalChoice chooser;
        chooser.dlgtype = 0;
        chooser.show();
        addThreads(chooser, {"550", "3865", "973", "797"});
        chooser.selectRow(12);
        chooser.grab().save(out.filePath("chooser-add.png"));
    }
    {
        frmPalChoice chooser;
        chooser.dlgtype = frmPalChoice::kNewPalette;
        chooser.show();
        addThreads(chooser, {"321", "666", "973", "699", "797", "550", "310", "3865"});
        chooser.txtName()->setText("Autumn");
        // Typed after addThreads, which clears the finder, so that the picture shows a search in
        // progress beside the chosen threads.
        chooser.Finder()->setText("red");
        chooser.grab().save(out.filePath("chooser-new-palette.png"));
    }
    {
        frmPalChoicesml chooser;
        chooser.dlgtype = frmPalChoicesml::kBlend;
        chooser.show();
        chooser.selectRow(3);
        chooser.grab().save(out.filePath("chooser-small-blend.png"));
    }
    {
        frmAnyColor picker;
        picker.show();
        QTest::mouseClick(picker.Showpic(), Qt::LeftButton, {}, QPoint(230, 120));
        picker.grab().save(out.filePath("any-colour.png"));
    }
}

} // namespace
