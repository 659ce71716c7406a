// The stitched look's picture is found at start-up, so the log does not claim it is missing.
#include "AppFixture.h"
#include "app/Kestrova.h"

#include <QDir>

TEST_F(AppFixture, StitchedLookPictureLoadsAtStart) {
    app->folder_support = QDir(documents()).filePath(QStringLiteral("kestrova"));
    app->SetFolderPaths();
    app->ChosenStitchPic = QImage();
    app->GetDefaults(false);
    EXPECT_FALSE(app->ChosenStitchPic.isNull());
    EXPECT_FALSE(readText(QDir(documents()).filePath(QStringLiteral("stitchdebug.txt")))
                     .contains(QStringLiteral("virtualstitch")));
}
