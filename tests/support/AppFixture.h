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
    // Reads a whole file as text ("" when missing).
    static QString readText(const QString& path);

    QTemporaryDir tmp;
    std::unique_ptr<Kestrova> app;
    ScriptedDialogs& dialogs = scriptedDialogs();
};

// A fresh temporary folder for a test that needs no application object.
QString testDataPath(const QString& name);
