#include "app/Shortcuts.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using Shortcuts::toKeySequence;

TEST(Shortcuts, TextsMapToQtSequences) {
    const struct {
        const char* text;
        QKeySequence expected;
    } cases[] = {
        {"Cmd+S", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Cmd+Shift+S", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"Cmd+Option+G", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G)},
        {"Cmd+Shift+h", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H)}, // letters ignore case
        {"Cmd+4", QKeySequence(Qt::CTRL | Qt::Key_4)},
        {"+", QKeySequence(Qt::Key_Plus)}, // the plus key alone, not a joiner
        {"-", QKeySequence(Qt::Key_Minus)},
        {"Cmd++", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {"O", QKeySequence(Qt::CTRL | Qt::Key_O)}, // a bare letter never takes a typed key
        {"", QKeySequence()},
        {"Cmd+", QKeySequence()},
        {"Hyper+S", QKeySequence()},
        {"Cmd+Shift+", QKeySequence()},
        {"Cmd+F1", QKeySequence()},
        {"Cmd+É", QKeySequence()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toKeySequence(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Shortcuts, TableGivesEachItemItsShortcut) {
    const struct {
        const char* bar;
        const char* item;
        const char* text;
    } cases[] = {
        {"Menu", "FileSave", "Cmd+S"},
        {"Menu", "filesave", "Cmd+S"}, // item names ignore case
        {"Menu", "FileSaveAs", "Cmd+Shift+S"},
        {"Menu", "SelectAll", "Cmd+A"},
        {"Menu", "Import2", "Cmd+I"},
        {"Menu", "mnuInsertPicClip", "Cmd+Option+I"},
        {"Menu", "mnuGrid", "Cmd+Option+G"},
        {"Menu", "PLUS", "+"},
        {"Menu", "MINUS", "-"},
        {"Menu", "WinMinimise", "Cmd+Option+M"},
        {"Menu", "mEditPasteLayer", "Cmd+L"},
        {"Menu", "EditFlipLR", ""},
        {"Menu", "FileTunisianCrochet1", ""},
        {"MenuLayer", "FileOpen", "O"},
        {"MenuLayer", "mEditPasteLayer", ""},
        {"MenuLayer", "EditFlipLR", "Cmd+Shift+h"},
        {"MenuLayer", "FlipFlipClipboardLeftRight", ""},
        {"MenuLayer", "EditUndo", "Cmd+Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shortcuts::shortcutText(QString::fromLatin1(c.bar), QString::fromLatin1(c.item)),
                  QString::fromLatin1(c.text))
            << c.bar << " " << c.item;
    EXPECT_EQ(Shortcuts::keySequence(QStringLiteral("MenuLayer"), QStringLiteral("FileOpen")),
              QKeySequence(Qt::CTRL | Qt::Key_O));
}

// Qt fires neither action of an ambiguous shortcut: within one bar every sequence belongs to one
// item, and the two pairs that once shared Cmd+A and Cmd+I are split with Select All and the
// import wizard keeping theirs.
TEST(Shortcuts, NoTwoItemsOfABarShareASequence) {
    const auto rows = Shortcuts::menuShortcuts();
    ASSERT_FALSE(rows.isEmpty());
    QHash<QString, QHash<QKeySequence, QString>> seen; // bar -> sequence -> item
    QHash<QString, QSet<QString>> items;
    for (const auto& row : rows) {
        const QKeySequence seq = toKeySequence(row.text);
        EXPECT_FALSE(seq.isEmpty()) << row.item.toStdString() << " " << row.text.toStdString();
        EXPECT_FALSE(row.menu.isEmpty());
        EXPECT_FALSE(items[row.bar].contains(row.item.toLower())) << "item twice: " << row.item.toStdString();
        items[row.bar].insert(row.item.toLower());
        auto& bySeq = seen[row.bar];
        EXPECT_FALSE(bySeq.contains(seq))
            << row.bar.toStdString() << ": " << row.item.toStdString() << " and "
            << bySeq.value(seq).toStdString() << " share " << seq.toString().toStdString();
        bySeq.insert(seq, row.item);
    }
    EXPECT_EQ(seen.keys().size(), 2);
    for (const QString& bar : {QStringLiteral("Menu"), QStringLiteral("MenuLayer")}) {
        EXPECT_EQ(Shortcuts::keySequence(bar, QStringLiteral("SelectAll")),
                  QKeySequence(Qt::CTRL | Qt::Key_A));
        EXPECT_EQ(Shortcuts::keySequence(bar, QStringLiteral("Import2")), QKeySequence(Qt::CTRL | Qt::Key_I));
        EXPECT_FALSE(Shortcuts::keySequence(bar, QStringLiteral("mnuNewAlpa")).isEmpty());
        EXPECT_FALSE(Shortcuts::keySequence(bar, QStringLiteral("mnuInsertPicture")).isEmpty());
    }
}

// The keys items answer to beside their shortcut: Ctrl+Y for Redo in both bars, each belonging to
// an item that has a shortcut of its own and never the shortcut of another item.
TEST(Shortcuts, SecondKeysBelongToOneItemEach) {
    const auto rows = Shortcuts::secondShortcuts();
    ASSERT_FALSE(rows.isEmpty());
    for (const auto& row : rows) {
        const QKeySequence seq = toKeySequence(row.text);
        EXPECT_FALSE(seq.isEmpty()) << row.text.toStdString();
        EXPECT_FALSE(Shortcuts::shortcutText(row.bar, row.item).isEmpty()) << row.item.toStdString();
        for (const auto& other : Shortcuts::menuShortcuts())
            if (other.bar == row.bar)
                EXPECT_NE(toKeySequence(other.text), seq)
                    << row.item.toStdString() << " and " << other.item.toStdString();
    }
    for (const QString& bar : {QStringLiteral("Menu"), QStringLiteral("MenuLayer")}) {
        EXPECT_EQ(Shortcuts::secondKeys(bar, QStringLiteral("editredo")),
                  QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y)});
        EXPECT_TRUE(Shortcuts::secondKeys(bar, QStringLiteral("EditUndo")).isEmpty());
    }
}

} // namespace
