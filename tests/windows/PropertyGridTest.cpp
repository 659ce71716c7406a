/*
 * Checks a property inspector from the data up: first the rows built from a property list, then
 * the parsing of a finished cell edit, then the live grid, and last the dialog for long texts. The
 * first two groups call plain functions and need no widget. The grid tests share a fixture that
 * loads a small list into a shown grid, act on it by clicks and keys, and read the result from the
 * grid's own list. Colour choosers, popup menus and dialogs are answered by callbacks, which have
 * to be in place before the click that opens them, because the answer is used before that click
 * returns.
 */
#include "ScriptedDialogs.h"
#include "app/classProperties.h"
#include "platform/ColourChooser.h"
#include "platform/PopupMenu.h"
#include "windows/InspectorRows.h"
#include "windows/pInspector.h"
#include "windows/pInspector_Text.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Property list entries written as the list stores them.
void entry(classProperties& list, const QString& section, const QString& key, int type,
           const QString& value) {
    // The list takes the value before the type, the reverse of this helper's parameters.
    list.Put(section, key, value, type);
}

// ---- rows built from a list ----

TEST(InspectorRows, SectionsPropertiesAndValuesByType) {
    classProperties list;
    entry(list, "*", "Name", classProperties::Text, "first");
    entry(list, "General", "A", classProperties::Boolean, "True");
    entry(list, "general", "B", classProperties::Boolean, "TRUE");
    entry(list, "GENERAL", "C", classProperties::Boolean, "true");
    entry(list, "General", "D", classProperties::Boolean, "1");
    entry(list, "General", "E", classProperties::Boolean, "False");
    // The two digits before the bar are a choice counted from 1, so "02" picks "Simple"; "00"
    // picks nothing, and "07" lies past the end of its two choices.
    entry(list, "Choices", "Dither", classProperties::ChoiceList, "02|Floyd Steinberg,Simple");
    entry(list, "Choices", "None", classProperties::ChoiceList, "00|Floyd Steinberg,Simple");
    entry(list, "Choices", "Past", classProperties::ChoiceList, "07|a,b");
    entry(list, "Choices", "Colour", classProperties::Colour, "&HFF0000");
    entry(list, "Choices", "Nil", classProperties::None, "x");
    entry(list, "Choices", "Count", classProperties::Integer, "12");

    const QList<InspectorRow> rows = buildInspectorRows(list);
    // Section names go in brackets, so one string comparison checks order, grouping and which rows
    // are sections.
    QStringList shape;
    for (const InspectorRow& r : rows)
        shape << (r.isSection ? "[" + r.name + "]" : r.name);
    // "*" as the first section gets no row; sections differing only in case share one.
    EXPECT_EQ(shape.join(' ').toStdString(),
              "Name [General] A B C D E [Choices] Dither None Past Colour Nil Count");

    // What a property row should offer: checkBox and checked describe a tick box, editable means
    // typing in the cell, and shown is the text in the value cell.
    struct Expect {
        const char* key;
        bool checkBox, checked, editable;
        const char* shown;
    };
    // A Boolean is ticked by "true" in whatever case, but not by "1". Booleans, choices and
    // colours are not editable in place because a click changes them by other means, and a choice
    // number without a matching item shows an empty text.
    const Expect expected[] = {
        {"Name", false, false, true, "first"},
        {"A", true, true, false, ""},
        {"B", true, true, false, ""},
        {"C", true, true, false, ""},
        {"D", true, false, false, ""},
        {"E", true, false, false, ""},
        {"Dither", false, false, false, "Simple"},
        {"None", false, false, false, ""},
        {"Past", false, false, false, ""},
        {"Colour", false, false, false, ""},
        {"Nil", false, false, false, ""},
        {"Count", false, false, true, "12"},
    };
    for (const Expect& e : expected) {
        // Section rows are skipped so that a section sharing a property's name could not be
        // matched instead.
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const InspectorRow& r) { return !r.isSection && r.name == e.key; });
        ASSERT_NE(it, rows.end()) << e.key;
        EXPECT_EQ(it->checkBox, e.checkBox) << e.key;
        EXPECT_EQ(it->checked, e.checked) << e.key;
        EXPECT_EQ(it->editable, e.editable) << e.key;
        EXPECT_EQ(it->valueText, QString::fromUtf8(e.shown)) << e.key;
    }
    // The section row shows the first spelling.
    EXPECT_EQ(rows[1].name, "General");
    // Row 0 is "Name", which has no section row above it, so row 1 is the first section. Section
    // rows carry the bare tag "C", without an index.
    EXPECT_EQ(rows[1].rowTag(false), "C");
    EXPECT_EQ(rows.last().valueTag, "12");
    EXPECT_EQ(rows.last().type, classProperties::Integer);
}

TEST(InspectorRows, HelpTextsReachTheirRowsAndKeepOutOfTheIndex) {
    classProperties list;
    // The caret marks the line break in a help text. This entry is added before the property it
    // describes, so the two cannot be paired simply by order of arrival.
    list.HelpTag("General", "Later", "  first line^second line  ");
    for (int i = 0; i < 16; ++i)
        entry(list, "General", QString("k%1").arg(i), classProperties::Integer, "1");
    entry(list, "General", "Later", classProperties::Text, "v");
    list.HelpTag("General", "k0", "7 digits first");

    const QList<InspectorRow> rows = buildInspectorRows(list);
    const auto later =
        std::find_if(rows.begin(), rows.end(), [](const InspectorRow& r) { return r.name == "Later"; });
    ASSERT_NE(later, rows.end());
    // Help comes before its property in the list and still reaches it, as two trimmed lines.
    EXPECT_EQ(later->help, "first line\nsecond line");
    // (The help entries form their own section at the top of the list.)
    EXPECT_EQ(later->index, 18);
    // A tag is "P", the index padded to three digits, then the help text if asked for.
    EXPECT_EQ(later->rowTag(true), "P018first line\nsecond line");
    EXPECT_EQ(later->rowTag(false), "P018");
    // A help text beginning with a digit leaves the index alone.
    const auto k0 =
        std::find_if(rows.begin(), rows.end(), [](const InspectorRow& r) { return r.name == "k0"; });
    ASSERT_NE(k0, rows.end());
    EXPECT_EQ(k0->index, 2);
    // The tag reads as "P", "002" and "7 digits first". Whoever takes the index back out of such a
    // tag cannot just read digits until they stop, since that would give 27.
    EXPECT_EQ(k0->rowTag(true), "P0027 digits first");
    // No help entry becomes a row of its own.
    EXPECT_EQ(rows.size(), 1 + 17);
}

// Three digits are a minimum width, not a limit: the 1001st entry has index 1000 and its tag grows
// to four digits instead of being cut.
TEST(InspectorRows, IndexesPastNineHundredNinetyNine) {
    classProperties list;
    for (int i = 0; i < 1001; ++i)
        entry(list, "S", QString::number(i), classProperties::Integer, QString::number(i));
    const QList<InspectorRow> rows = buildInspectorRows(list);
    ASSERT_EQ(rows.size(), 1002);
    EXPECT_EQ(rows.last().index, 1000);
    EXPECT_EQ(rows.last().rowTag(false), "P1000");
}

// ---- a finished in-place edit ----

TEST(InspectorRows, FinishedEditsByType) {
    // A fixed locale keeps number and date parsing independent of the machine the tests run on.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // One edit: the type, the text typed, the text shown before, the text shown afterwards and the
    // value to store. An invalid QVariant means that nothing is to be stored.
    struct Case {
        int type;
        const char* typed;
        const char* old;
        const char* shown;
        QVariant stored;
    };
    // Text that does not parse brings back the old text, or "0" if there was none: "12.5" over "7"
    // shows "7", "abc" over an empty cell shows "0", and neither is stored. An empty Integer is
    // different, as it stores a real 0. "12.0" counts as whole and stores 12 while the cell keeps
    // the typed form. A FolderItem shows the typed path but yields no value.
    const Case cases[] = {
        {classProperties::Integer, "12.5", "7", "7", {}},
        {classProperties::Integer, "", "7", "0", QVariant::fromValue(qint64(0))},
        {classProperties::Integer, "abc", "", "0", {}},
        {classProperties::Integer, "-42", "1", "-42", QVariant::fromValue(qint64(-42))},
        {classProperties::Integer, "12.0", "1", "12.0", QVariant::fromValue(qint64(12))},
        {classProperties::Double, "2.5", "1", "2.5", QVariant::fromValue(2.5)},
        {classProperties::Double, "x", "", "0", {}},
        {classProperties::Single, "0.25", "1", "0.25", QVariant::fromValue(0.25f)},
        {classProperties::Text, "any text", "old", "any text", QVariant(QString("any text"))},
        {classProperties::FolderItem, "/somewhere", "old", "/somewhere", {}},
    };
    for (const Case& c : cases) {
        const CellCommit got = commitCellEdit(c.type, c.typed, c.old, us);
        EXPECT_EQ(got.shown, QString::fromUtf8(c.shown)) << c.type << " " << c.typed;
        EXPECT_EQ(got.value, c.stored) << c.type << " " << c.typed;
    }
}

TEST(InspectorRows, TwoDigitYearsAreCompleted) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    struct Case {
        const char* typed;
        QDate date;
    };
    // Two-digit years up to 50 fall in the 2000s and those from 51 in the 1900s, so 50 gives 2050
    // and 51 gives 1951. A year typed with four digits, such as 1875, is left alone.
    const Case cases[] = {
        {"3/4/20", QDate(2020, 3, 4)}, {"3/4/75", QDate(1975, 3, 4)},   {"3/4/50", QDate(2050, 3, 4)},
        {"3/4/51", QDate(1951, 3, 4)}, {"3/4/1875", QDate(1875, 3, 4)},
    };
    for (const Case& c : cases) {
        const CellCommit got = commitCellEdit(classProperties::Date, c.typed, "old", us);
        EXPECT_EQ(got.value.toDate(), c.date) << c.typed;
        // The cell shows the date rewritten in the locale's short format, not the text as typed.
        EXPECT_EQ(got.shown, us.toString(c.date, QLocale::ShortFormat)) << c.typed;
    }
    // A text that is no date behaves like a bad number: no value, and the old text returns.
    const CellCommit bad = commitCellEdit(classProperties::Date, "not a date", "1/1/01", us);
    EXPECT_FALSE(bad.value.isValid());
    EXPECT_EQ(bad.shown, "1/1/01");
}

// ---- the grid ----

class PropertyGrid : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows come out as Name 0, General 1, Tick 2, Count 3, Ratio 4, Back 5, NoColour 6,
        // Dither 7, Later 8, Notes 9 and Title 10. NoColour and Notes hold plain strings, so their
        // types have to be named. Several tests rely on this order, so an inserted entry can
        // change what they check.
        list.Put("*", "Name", QString("first"), -1);
        list.Put("General", "Tick", true);
        list.Put("General", "Count", 12);
        list.Put("General", "Ratio", 1.5);
        list.Put("General", "Back", QColor(10, 20, 30));
        list.Put("General", "NoColour", QString(), classProperties::Colour);
        list.List("General", "Dither", "02|Floyd Steinberg,Simple");
        list.Put("Later", "Notes", QString("long text"), classProperties::LongText);
        list.Put("Later", "Title", QString("abc"), -1);
        grid.resize(700, 400);
        grid.show();
        grid.Put_Properties(list);
    }
    // The choosers are set through free functions and outlive a test, and some capture the test's
    // local variables by reference. Resetting them here, which also happens after a failed ASSERT,
    // keeps a later test from calling into variables that are gone.
    void TearDown() override {
        platform::setColourChooser({});
        platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
    }
    // Finds a property row by its key, in whichever section it comes first, or gives -1. Only tags
    // starting with "P" count, so section rows are never returned.
    int rowOf(const QString& key) const {
        for (int r = 0; r < grid.rowCount(); ++r)
            if (grid.RowTag(r).startsWith('P') && grid.item(r, 0)->text() == key) return r;
        return -1;
    }
    // Reads from the grid's own list as text, so a Boolean comes back as "True" or "False". The
    // marker as default tells a missing entry from one stored as an empty string.
    QString stored(const QString& section, const QString& key) {
        return grid.property_data().Get(section, key, QString("<missing>"));
    }
    // Ends an in-place edit with a typed text.
    void typeInto(const QString& key, const QString& text) {
        const int row = rowOf(key);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(grid.Event_CellClick(row, 1, 20, 5));
        QLineEdit* edit = grid.activeEdit();
        ASSERT_NE(edit, nullptr);
        // With the cursor at the end and nothing selected, the first key typed adds to the value
        // instead of replacing it.
        EXPECT_EQ(edit->cursorPosition(), edit->text().size());
        EXPECT_FALSE(edit->hasSelectedText());
        edit->setText(text);
        // Ending the edit is what checks and stores the text; until then it exists only in the
        // line edit.
        grid.End_Cell_Edit();
    }

    classProperties list;
    pInspector grid;
};

TEST_F(PropertyGrid, LoadingRebuildsOnceAndShowsACopy) {
    // The loaded copy raises no update per entry.
    classProperties other;
    for (int i = 0; i < 50; ++i)
        other.Put("S", QString::number(i), i);
    // The spy is attached before the load so that signals raised while copying would be counted.
    QSignalSpy updates(&grid.property_data(), &classProperties::Update);
    grid.Put_Properties(other);
    EXPECT_EQ(updates.count(), 0);
    // Fifty properties plus the row of section "S".
    EXPECT_EQ(grid.rowCount(), 51);
    EXPECT_EQ(grid.current_row, -1);
    EXPECT_EQ(grid.ScrollY, 0);
    // Edits change the grid's copy, never the host's list.
    grid.property_data().Put("S", "0", 99);
    EXPECT_EQ(other.Get("S", "0", 0), 0);
    EXPECT_EQ(grid.columnWidth(0), pInspector::kNameWidth);
}

// The steps build on one another: Tick stays "False" from its first click, and the cancelled
// colour and menu are checked against the values chosen just before them. Moving a step changes
// what the later ones should find.
TEST_F(PropertyGrid, ClicksEditEachTypeAndKeepTheRowAndScroll) {
    // A check box toggles and stores; the clicked row stays selected.
    const int tick = rowOf("Tick");
    ASSERT_TRUE(grid.Event_CellClick(tick, 1, 10, 5));
    EXPECT_EQ(stored("General", "Tick"), "False");
    EXPECT_EQ(grid.currentRow(), tick);
    // The item's check state has to follow the stored value, or the box would show the opposite of
    // what the list holds.
    EXPECT_EQ(grid.item(tick, 1)->data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The name cell of a Boolean row changes nothing.
    ASSERT_TRUE(grid.Event_CellClick(tick, 0, 10, 5));
    EXPECT_EQ(stored("General", "Tick"), "False");

    // Colour: only the swatch (x below 45) opens the chooser, with the stored colour or black.
    QList<QColor> offered;
    platform::setColourChooser([&](const QColor& initial, const QString&) -> std::optional<QColor> {
        offered << initial;
        return QColor(200, 100, 50);
    });
    const int back = rowOf("Back");
    ASSERT_TRUE(grid.Event_CellClick(back, 1, 45, 5));
    EXPECT_TRUE(offered.isEmpty());
    ASSERT_TRUE(grid.Event_CellClick(back, 1, 44, 5));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0], QColor(10, 20, 30));
    // The colour is stored as red, green and blue in hex: 200 is C8, 100 is 64 and 50 is 32.
    EXPECT_EQ(stored("General", "Back"), "&HC86432");
    ASSERT_TRUE(grid.Event_CellClick(rowOf("NoColour"), 1, 5, 5));
    EXPECT_EQ(offered.last(), QColor(0, 0, 0));
    // An empty optional stands for a cancelled chooser, which must leave the stored colour
    // untouched.
    platform::setColourChooser(
        [](const QColor&, const QString&) -> std::optional<QColor> { return std::nullopt; });
    ASSERT_TRUE(grid.Event_CellClick(back, 1, 5, 5));
    EXPECT_EQ(stored("General", "Back"), "&HC86432");

    // Choice: the menu marks the chosen item; picking the first stores "01|".
    QStringList marked;
    platform::setPopupChooser([&](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* a : menu.actions())
            if (a->isChecked()) marked << a->text();
        // Picks the first item; on an empty menu value(0) gives a null pointer, the same as no
        // choice.
        return menu.actions().value(0);
    });
    const int dither = rowOf("Dither");
    ASSERT_TRUE(grid.Event_CellClick(dither, 0, 10, 5)); // the name cell opens nothing
    EXPECT_TRUE(marked.isEmpty());
    ASSERT_TRUE(grid.Event_CellClick(dither, 1, 10, 5));
    EXPECT_EQ(marked, QStringList{"Simple"});
    // Only the number in front of the bar changes; the list of choices after it is stored again as
    // it was.
    EXPECT_EQ(stored("General", "Dither"), "01|Floyd Steinberg,Simple");
    EXPECT_EQ(grid.item(dither, 1)->text(), "Floyd Steinberg");
    // A null action stands for a menu closed without a choice.
    platform::setPopupChooser([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
    ASSERT_TRUE(grid.Event_CellClick(dither, 1, 10, 5));
    EXPECT_EQ(stored("General", "Dither"), "01|Floyd Steinberg,Simple");
    EXPECT_EQ(grid.currentRow(), dither);

    // A section row hands the selection to its first property and edits nothing.
    const int laterSection = rowOf("Notes") - 1;
    ASSERT_EQ(grid.RowTag(laterSection), "C");
    ASSERT_TRUE(grid.Event_CellClick(laterSection, 1, 10, 5));
    EXPECT_EQ(grid.currentRow(), laterSection + 1);
    // Below the last row the grid does nothing.
    EXPECT_FALSE(grid.Event_CellClick(grid.rowCount(), 1, 10, 5));
}

TEST_F(PropertyGrid, InPlaceEditsAreCheckedByType) {
    // The Integer refuses "12.5" and keeps 12 in both the list and the cell, while an empty text
    // is taken as 0.
    typeInto("Count", "12.5");
    EXPECT_EQ(stored("General", "Count"), "12");
    EXPECT_EQ(grid.item(rowOf("Count"), 1)->text(), "12");
    typeInto("Count", "");
    EXPECT_EQ(stored("General", "Count"), "0");
    EXPECT_EQ(grid.item(rowOf("Count"), 1)->text(), "0");
    // A Double stays a Double.
    typeInto("Ratio", "2.5");
    EXPECT_EQ(stored("General", "Ratio"), "2.5");
    EXPECT_EQ(grid.property_data().GetType("General", "Ratio"), classProperties::Double);
    typeInto("Title", "new title");
    EXPECT_EQ(stored("Later", "Title"), "new title");
    EXPECT_EQ(grid.property_data().GetType("Later", "Title"), classProperties::Text);
}

// The editor is still open when the list is asked for, so Get_Properties has to finish the edit
// before it copies; otherwise the host would receive the old "abc".
TEST_F(PropertyGrid, TakingTheListBackEndsTheEditFirst) {
    const int row = rowOf("Title");
    ASSERT_TRUE(grid.Event_CellClick(row, 1, 20, 5));
    QLineEdit* edit = grid.activeEdit();
    ASSERT_NE(edit, nullptr);
    edit->setText("typed, not left");
    classProperties out;
    grid.Get_Properties(out);
    EXPECT_EQ(out.Get("Later", "Title", QString()), "typed, not left");
    // Finishing the edit replaces the entry's value and adds no second entry.
    EXPECT_EQ(out.ItemCount(), list.ItemCount());
}

TEST_F(PropertyGrid, EscapeInTheEditorRevertsWithoutStoring) {
    const int row = rowOf("Title");
    ASSERT_TRUE(grid.Event_CellClick(row, 1, 20, 5));
    QLineEdit* edit = grid.activeEdit();
    ASSERT_NE(edit, nullptr);
    edit->setText("dropped");
    // The key goes to the line edit itself, since that is where the focus is while a cell is being
    // edited.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(stored("Later", "Title"), "abc");
}

TEST_F(PropertyGrid, LongTextEditorResult) {
    const int notes = rowOf("Notes");
    // Ok stores the edited text as a long text.
    scriptedDialogs().act([](QDialog& d) {
        // The cast is unchecked, so this script is valid only for a click that opens the long-text
        // editor.
        auto& editor = static_cast<pInspector_Text&>(d);
        editor.TextArea1()->setPlainText("line one\nline two");
        editor.pbOK_Action();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(grid.Event_CellClick(notes, 1, 20, 5));
    EXPECT_EQ(stored("Later", "Notes"), "line one\nline two");
    // The type must survive the edit; stored as ordinary Text, the row would no longer open this
    // editor on the next click.
    EXPECT_EQ(grid.property_data().GetType("Later", "Notes"), classProperties::LongText);
    // The grid has to be usable again once the dialog has closed.
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_EQ(grid.currentRow(), notes);
    // Cancel and Escape both give the text back as it was.
    for (const bool escape : {false, true}) {
        // The script is set anew for each round, as each click opens a dialog of its own. The text
        // is changed first, so an unchanged list shows that the change was really dropped.
        scriptedDialogs().act([escape](QDialog& d) {
            auto& editor = static_cast<pInspector_Text&>(d);
            editor.TextArea1()->setPlainText("changed");
            if (escape)
                QTest::keyClick(&editor, Qt::Key_Escape);
            else
                editor.pbCancel_Action();
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(grid.Event_CellClick(notes, 1, 20, 5));
        EXPECT_EQ(stored("Later", "Notes"), "line one\nline two") << escape;
    }
}

TEST_F(PropertyGrid, ScrollAndRowSurviveAnEdit) {
    classProperties many;
    for (int i = 0; i < 60; ++i)
        many.Put("S", QString("k%1").arg(i), false);
    grid.Put_Properties(many);
    // A position other than 0 is needed here, because a rebuild that jumped back to the top would
    // otherwise go unnoticed.
    grid.verticalScrollBar()->setValue(20);
    const int row = 30;
    ASSERT_TRUE(grid.Event_CellClick(row, 1, 10, 5));
    // Row 0 is the section "S" and k0 is row 1, so row 30 holds k29.
    EXPECT_EQ(grid.property_data().Get("S", "k29", QString()), "True");
    EXPECT_EQ(grid.verticalScrollBar()->value(), 20);
    EXPECT_EQ(grid.currentRow(), row);
}

TEST_F(PropertyGrid, ArrowKeysNeverLeaveTheSelectionOnASectionRow) {
    // Rows: Name, General, Tick ... Dither, Later, Notes, Title.
    const int dither = rowOf("Dither"), notes = rowOf("Notes"), tick = rowOf("Tick");
    // Qt keeps the current cell and the selection apart, so a correction that moved only one of
    // them would leave the highlight on the section row. The tests therefore compare both.
    const auto selectedRows = [this] {
        QList<int> rows;
        for (const QModelIndex& i : grid.selectionModel()->selectedRows())
            rows << i.row();
        return rows;
    };
    grid.setFocus();
    // The click lands on the name cell, which opens no menu, so the arrow keys that follow reach
    // the grid.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(dither, 0)).center());
    ASSERT_EQ(grid.currentRow(), dither);
    // Down onto the section row "Later" goes on to its first property.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), notes);
    EXPECT_EQ(selectedRows(), QList<int>{notes});
    // Up onto it is handed back to the property below it.
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.currentRow(), notes);
    EXPECT_EQ(selectedRows(), QList<int>{notes});
    // The same at the first section row.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(tick, 0)).center());
    // Tick is row 2 and its section is row 1. The selection returns to Tick and does not move on
    // to "Name" in row 0.
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.currentRow(), tick);
    EXPECT_EQ(selectedRows(), QList<int>{tick});
    // Typing a section's first letter finds the section's first property.
    QTest::keyClick(&grid, Qt::Key_L);
    EXPECT_EQ(grid.currentRow(), notes);
    EXPECT_EQ(selectedRows(), QList<int>{notes});
}

TEST_F(PropertyGrid, ScrollbarNeededWhenRowsFillTheGrid) {
    // Ten times 20 is 200: rows that exactly fill the height already count as needing the bar, and
    // one more pixel makes it unnecessary.
    EXPECT_TRUE(pInspector::HasScrollbar(10, 20, 200));
    EXPECT_FALSE(pInspector::HasScrollbar(10, 20, 201));
}

TEST_F(PropertyGrid, HelpUnderThePointerInHelpTagMode) {
    classProperties helped;
    helped.Put("S", "a", true);
    helped.Put("S", "b", true);
    helped.HelpTag("S", "a", "help of a");
    grid.Put_Properties(helped);
    QSignalSpy said(&grid, &pInspector::External_HelpTag);
    grid.Event_MouseMove(5, 25); // row 1 ("a") outside help-tag mode: nothing
    EXPECT_EQ(said.count(), 0);
    // Outside the mode the help is the cell's own tool tip. Inside it the tool tip is emptied and
    // the signal carries the text, so the help never appears twice.
    EXPECT_EQ(grid.item(1, 0)->toolTip(), "help of a");
    grid.ShowHelpTags(true);
    // Switching the mode on sends one signal by itself, before the pointer moves; this is said[0]
    // below.
    ASSERT_EQ(said.count(), 1);
    EXPECT_EQ(grid.item(1, 0)->toolTip(), "");
    // The same point was passed before the mode was on, and that earlier move must not suppress
    // this one. Of the three moves, the first and the last each send a signal, which with the one
    // from the switch makes three.
    grid.Event_MouseMove(5, 25);
    grid.Event_MouseMove(9, 28); // the same row again says nothing
    grid.Event_MouseMove(5, 5);  // the section row says the empty text
    ASSERT_EQ(said.count(), 3);
    EXPECT_EQ(said[1][0].toString(), "help of a");
    EXPECT_EQ(said[2][0].toString(), "");
}

TEST_F(PropertyGrid, PaintedLook) {
    const int back = rowOf("Back");
    // Selecting Count gives one row the highlight colour and keeps it off the Tick and Back rows,
    // whose plain colours are sampled below.
    grid.setCurrentCell(rowOf("Count"), 0);
    const QImage shot = grid.viewport()->grab().toImage();
    // Reads a pixel by its offset within a cell. The offsets are used directly as image pixels,
    // which holds at a device pixel ratio of 1.
    auto at = [&](int row, int column, int x, int y) {
        const QRect r = grid.visualRect(grid.model()->index(row, column));
        return shot.pixelColor(r.x() + x, r.y() + y);
    };
    const int generalRow = rowOf("Tick") - 1;
    EXPECT_EQ(at(generalRow, 0, 2, 2), QColor(0xDB, 0xE0, 0xFF));
    // The section colour runs through the value column too; x 150 is well to the right, clear of
    // text and swatch.
    EXPECT_EQ(at(generalRow, 1, 150, 2), QColor(0xDB, 0xE0, 0xFF));
    EXPECT_EQ(at(rowOf("Count"), 0, 2, 2), QColor(0x3A, 0x77, 0xDA));
    EXPECT_EQ(at(rowOf("Tick"), 1, 150, 2), QColor(0xFF, 0xFF, 0xFF));
    // The swatch: 43 x 14 from x 2, framed in black.
    EXPECT_EQ(at(back, 1, 20, 10), QColor(10, 20, 30));
    EXPECT_EQ(at(back, 1, 2, 10), QColor(0, 0, 0));
    // The frame's right edge is at 2 + 43 - 1 = 44, the last x at which a click opens the chooser.
    EXPECT_EQ(at(back, 1, 44, 10), QColor(0, 0, 0));
    EXPECT_EQ(at(back, 1, 46, 10), QColor(0xFF, 0xFF, 0xFF));
}

// ---- the long-text editor ----

TEST(LongTextEditor, ButtonsAndGrowth) {
    {
        // Each case gets an editor of its own, so no text or result carries over from the one
        // before.
        pInspector_Text editor;
        scriptedDialogs().act([](QDialog& d) {
            static_cast<pInspector_Text&>(d).pbOK_Action();
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(editor.GetText(""), "");
    }
    {
        pInspector_Text editor;
        // A window closed any other way gives back the text handed in.
        EXPECT_EQ(editor.GetText("kept"), "kept");
    }
    pInspector_Text editor;
    editor.show();
    EXPECT_EQ(editor.minimumSize(), QSize(400, 380));
    editor.resize(600, 500);
    // Lets the events caused by showing and resizing be handled before positions are read.
    QApplication::processEvents();
    // The text area keeps 20 free at each side and gives up 65 of the height: 600 - 40 = 560 and
    // 500 - 65 = 435.
    EXPECT_EQ(editor.TextArea1()->geometry(), QRect(20, 15, 560, 435));
    // The buttons follow the bottom right corner. Ok ends at 580, in line with the text area, and
    // Cancel ends at 490, leaving a gap of 10; both start 38 above the bottom edge.
    EXPECT_EQ(editor.pbOK()->geometry(), QRect(500, 462, 80, 20));
    EXPECT_EQ(editor.pbCancel()->geometry(), QRect(410, 462, 80, 20));
}

} // namespace
