#pragma once
// A test with its own application object over fresh Documents and application-data folders.
#include "ScriptedDialogs.h"
#include "app/Kestrova.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString documents() const { return tmp.filePath(QStringLiteral("Documents")); }
    QString appData() const { return tmp.filePath(QStringLiteral("AppData")); }
    // Closes every chart window without the save question and lets Qt delete them.
    void closeAllCharts();
    // Charts saved and opened by the tests: folders under Documents, no preview or icon files, the
    // default cipher key.
    void useChartFolders();
    // Reads a whole file as text ("" when missing).
    static QString readText(const QString& path);

    QTemporaryDir tmp;
    std::unique_ptr<Kestrova> app;
    ScriptedDialogs& dialogs = scriptedDialogs();
};

// A file of tests/data.
QString testDataPath(const QString& name);
// A whole file's bytes ("" when missing); writing fails the test when the file cannot be made.
QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);
// A file body of text tokens, as motif files hold them: each token ended by CR LF.
QByteArray tokenLines(const QStringList& tokens);
