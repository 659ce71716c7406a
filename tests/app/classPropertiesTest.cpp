// The sectioned property list behind the property grid.
#include "app/classProperties.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Builds an entry as the list stores it, four fields with Tabs between them: entry("One", "A", 4,
// "1") gives One, A, 4 and 1. The value is filled in last, so a percent sign in it is not taken
// for a placeholder.
QString entry(const char* section, const char* key, int type, const char* value) {
    return QStringLiteral("%1\t%2\t%3\t%4")
        .arg(QString::fromUtf8(section), QString::fromUtf8(key))
        .arg(type)
        .arg(QString::fromUtf8(value));
}

// Follows one list through adding, rewriting and removing. The steps build on each other, so the
// counts and positions further down depend on every call above them.
TEST(classProperties, OrderKeepsSectionsTogetherAndRewritesInPlace) {
    classProperties list;
    QSignalSpy updates(&list, &classProperties::Update);
    list.Put(QStringLiteral("One"), QStringLiteral("A"), 1);
    list.Put(QStringLiteral("One"), QStringLiteral("B"), 2);
    list.Put(QStringLiteral("Two"), QStringLiteral("C"), 3);
    // D arrives after C but is expected behind B, because a new key joins the end of its own
    // section. The help text goes into a section of its own, "_One", with type 888.
    list.Put(QStringLiteral("One"), QStringLiteral("D"), 4);
    list.HelpTag(QStringLiteral("One"), QStringLiteral("A"), QStringLiteral("help"));
    EXPECT_EQ(list.xPropList,
              (QStringList{entry("One", "A", 4, "1"), entry("One", "B", 4, "2"), entry("One", "D", 4, "4"),
                           entry("Two", "C", 4, "3"), entry("_One", "A", 888, "help")}));
    // Four Put calls and one HelpTag make five signals.
    EXPECT_EQ(updates.count(), 5);

    // Section and key are matched without regard to case, so this rewrites entry 1 and the count
    // stays at five. The stored names take the spelling of the latest call.
    list.Put(QStringLiteral("one"), QStringLiteral("b"), QStringLiteral("x"), 7); // another type, same place
    EXPECT_EQ(list.Get(1), entry("one", "b", 7, "x"));
    EXPECT_EQ(list.ItemCount(), 5);
    // A negative type is not kept; the entry becomes Text.
    list.Put(QStringLiteral("Two"), QStringLiteral("Neg"), QStringLiteral("v"), -5);
    EXPECT_EQ(list.GetType(QStringLiteral("TWO"), QStringLiteral("neg")), classProperties::Text);

    // Removing a key from a section that does not exist does nothing. The second call takes C out,
    // so six entries become five.
    list.Remove(QStringLiteral("Nope"), QStringLiteral("A"));
    list.Remove(QStringLiteral("Two"), QStringLiteral("C"));
    EXPECT_EQ(list.ItemCount(), 5);
    // The five signals from before plus the two later Put calls.
    EXPECT_EQ(updates.count(), 7); // removing raises nothing
    // Get by position answers an index outside the list with an empty string, whereas GetKey
    // throws for one.
    EXPECT_EQ(list.Get(-1), QString());
    EXPECT_EQ(list.Get(list.ItemCount()), QString());
    QString section, key;
    list.GetKey(2, section, key);
    EXPECT_EQ(std::pair(section, key), std::pair(QStringLiteral("One"), QStringLiteral("D")));
    EXPECT_THROW(list.GetKey(9, section, key), std::out_of_range);
}

// Each value goes in through the overload for its type and comes back through the Get whose
// default has that type.
TEST(classProperties, TypedValuesReadBack) {
    classProperties list;
    const QString s = QStringLiteral("S");
    list.Put(s, QStringLiteral("bool"), true);
    // The alpha of 10 is not stored. The text holds red, green and blue in that order, and the
    // colour reads back opaque.
    list.Put(s, QStringLiteral("colour"), QColor(0x12, 0x34, 0x56, 10));
    list.Put(s, QStringLiteral("date"), QDate(2031, 2, 28));
    list.Put(s, QStringLiteral("double"), 2.5);
    list.Put(s, QStringLiteral("int"), qint64(-20));
    list.Put(s, QStringLiteral("single"), 1.25f);
    // A folder that does not exist is stored as an empty value. The entry is still there, so the
    // later Get returns the empty text and not its default "?".
    list.Put(s, QStringLiteral("folder"), QFileInfo(QStringLiteral("/no/such/folder")));
    EXPECT_EQ(list.Get(s, QStringLiteral("colour"), QString()), QStringLiteral("&H123456"));
    EXPECT_EQ(list.Get(s, QStringLiteral("folder"), QStringLiteral("?")), QString());

    EXPECT_TRUE(list.Get(s, QStringLiteral("bool"), false));
    EXPECT_EQ(list.Get(s, QStringLiteral("colour"), QColor()), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(list.Get(s, QStringLiteral("date"), QDate()), QDate(2031, 2, 28));
    EXPECT_DOUBLE_EQ(list.Get(s, QStringLiteral("double"), 0.0), 2.5);
    EXPECT_EQ(list.Get(s, QStringLiteral("int"), 0), -20);
    EXPECT_FLOAT_EQ(list.Get(s, QStringLiteral("single"), 0.0f), 1.25f);
    // Missing entries give the default and store nothing.
    EXPECT_EQ(list.Get(s, QStringLiteral("none"), QColor(0x80, 0xFF, 0x00)), QColor(0x80, 0xFF, 0x00));
    EXPECT_EQ(list.Get(s, QStringLiteral("none"), 7), 7);
    EXPECT_EQ(list.Get(s, QStringLiteral("none"), "text"), QStringLiteral("text"));
    // Still the seven entries put in above, so asking for a missing key does not create it.
    EXPECT_EQ(list.ItemCount(), 7);

    // Only the word true, in any case, reads as true; "1" does not.
    const struct {
        const char* stored;
        bool value;
    } booleans[] = {{"true", true}, {"TRUE", true}, {"1", false}, {"", false}};
    for (const auto& b : booleans) {
        list.Put(s, QStringLiteral("b2"), QString::fromUtf8(b.stored), classProperties::Boolean);
        // The default is the opposite of the expected value, so falling back to it would fail the
        // check.
        EXPECT_EQ(list.Get(s, QStringLiteral("b2"), !b.value), b.value) << b.stored;
    }
    list.Put(s, QStringLiteral("d2"), QStringLiteral("not a date"), classProperties::Date);
    // The default serves only for a missing entry. One that exists but cannot be read as a date
    // gives an invalid date.
    EXPECT_FALSE(list.Get(s, QStringLiteral("d2"), QDate(2000, 1, 1)).isValid());
}

// Without a default to set the type, Get chooses the kind of QVariant from the type stored in the
// entry.
TEST(classProperties, VariantReadFollowsTheEntryType) {
    classProperties list;
    const QString s = QStringLiteral("S");
    list.Put(s, QStringLiteral("double"), 8.0);
    list.Put(s, QStringLiteral("text"), QStringLiteral("words"), classProperties::Text);
    list.Put(s, QStringLiteral("bool"), false);
    EXPECT_EQ(list.Get(s, QStringLiteral("double")).typeId(), QMetaType::Double);
    EXPECT_EQ(list.Get(s, QStringLiteral("text")), QVariant(QStringLiteral("words")));
    EXPECT_EQ(list.Get(s, QStringLiteral("bool")), QVariant(false));
    // A missing entry reads as an empty string and as type Text, which differs from the invalid
    // variant given below for types without a value form.
    EXPECT_EQ(list.Get(s, QStringLiteral("missing")), QVariant(QString()));
    EXPECT_EQ(list.GetType(s, QStringLiteral("missing")), classProperties::Text);
    for (int type : {0, 7, 10, 888, 999, 42}) {
        list.Put(s, QStringLiteral("other"), QStringLiteral("x"), type);
        EXPECT_FALSE(list.Get(s, QStringLiteral("other")).isValid()) << type;
    }
    list.Put(s, QStringLiteral("odd"), QStringLiteral("v"), 0);
    // Put takes the type as an int, so the only way to get letters into that field is to write to
    // the list directly. The last entry is the one just put in, since every key here is in section
    // S.
    list.xPropList.last() = QStringLiteral("S\todd\tabc\tv"); // a type that is no number reads as 0
    EXPECT_EQ(list.GetType(s, QStringLiteral("odd")), 0);
}

// A number is read from the start of the text and the rest is dropped, so "12.5kg" gives 12.5.
// After &h, in either case, the digits are hexadecimal: 1a is 16 + 10 = 26. Text that starts with
// no number gives 0.
TEST(classProperties, PlainNumbers) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"12.5kg", 12.5}, {"&hFF", 255}, {"&H1a", 26}, {"-3", -3},
                 {"abc", 0},       {"", 0},       {"1e3", 1000}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(classProperties::plainNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// The two directions of copying treat an entry with a Tab in its value differently: Save_to_Clone
// shortens the value, Load_from_Clone leaves the entry out.
TEST(classProperties, CopiesKeepOrderAndRaiseUpdate) {
    classProperties source, target;
    source.Put(QStringLiteral("General"), QStringLiteral("Undo Buffer"), 20);
    source.List(QStringLiteral("General"), QStringLiteral("Dither"),
                QStringLiteral("01|Floyd Steinberg,Simple"));
    // The Tab inside this value makes a fifth field when the entry is split.
    source.Put(QStringLiteral("General"), QStringLiteral("Tabbed"), QStringLiteral("a\tb"),
               classProperties::Text);
    source.Put(QStringLiteral("Other"), QStringLiteral("Last"), true);

    QSignalSpy targetUpdates(&target, &classProperties::Update);
    source.Save_to_Clone(target);
    EXPECT_EQ(targetUpdates.count(), 4);
    EXPECT_EQ(target.Get(2), entry("General", "Tabbed", 6, "a")); // cut at the Tab in the value

    classProperties loaded;
    QSignalSpy loadedUpdates(&loaded, &classProperties::Update);
    loaded.Load_from_Clone(source);
    EXPECT_EQ(loaded.ItemCount(), 3); // the five-field entry is skipped
    EXPECT_EQ(loaded.Get(2), entry("Other", "Last", 1, "True"));
    // Three entries were copied, yet there are four signals: one more is raised for the load
    // itself. The empty list below shows that one alone.
    EXPECT_EQ(loadedUpdates.count(), 4);

    classProperties empty;
    QSignalSpy emptyUpdates(&empty, &classProperties::Update);
    empty.Load_from_Clone(classProperties());
    EXPECT_EQ(emptyUpdates.count(), 1);

    // The target is cleared before the source is read, and here they are the same list.
    source.Load_from_Clone(source); // a list copied into itself ends up empty
    EXPECT_EQ(source.ItemCount(), 0);
}

TEST(classProperties, TextFormRoundTrip) {
    classProperties list;
    list.Put(QStringLiteral("General"), QStringLiteral("Undo Buffer"), 20);
    list.List(QStringLiteral("General"), QStringLiteral("Dither"),
              QStringLiteral("01|Floyd Steinberg,Simple"));
    list.Put(QStringLiteral("General"), QStringLiteral("Empty"), QString(), classProperties::Text);
    QString text;
    QTextStream out(&text);
    list.Save_to_TextStream(out);
    out.flush();
    // One entry to a line between the two markers. The entry with an empty value keeps its last
    // Tab, so it still has four fields when it is read back.
    EXPECT_EQ(text, QStringLiteral("<BEGIN>\n") + entry("General", "Undo Buffer", 4, "20") + u'\n' +
                        entry("General", "Dither", 999, "01|Floyd Steinberg,Simple") + u'\n' +
                        entry("General", "Empty", 6, "") + QStringLiteral("\n<END>\n"));

    classProperties back;
    QTextStream in(&text);
    back.Load_from_TextStream(in);
    EXPECT_EQ(back.xPropList, list.xPropList);

    // The line before the opening marker is read all the same, and the markers match in any case
    // and with spaces around them. Lines of three or five fields are skipped, trailing spaces go,
    // and nothing after the end marker is read. Two entries remain, with one signal each.
    QString messy = entry("A", "before", 4, "1") + QStringLiteral("\n<begin>\nA\tthree\t4\n") +
                    entry("A", "five", 4, "1\textra") + u'\n' + entry("A", "kept", 6, "trailing  ") +
                    QStringLiteral("\n  <end>  \n") + entry("A", "after", 4, "2");
    QTextStream messyIn(&messy);
    QSignalSpy updates(&back, &classProperties::Update);
    back.Load_from_TextStream(messyIn);
    EXPECT_EQ(back.xPropList, (QStringList{entry("A", "before", 4, "1"), entry("A", "kept", 6, "trailing")}));
    EXPECT_EQ(updates.count(), 2);

    // A text with no entries still clears what the list held, but raises no signal, unlike
    // Load_from_Clone.
    QString none = QStringLiteral("<BEGIN>\n<END>\n");
    QTextStream noneIn(&none);
    QSignalSpy noUpdates(&back, &classProperties::Update);
    back.Load_from_TextStream(noneIn);
    EXPECT_EQ(back.ItemCount(), 0);
    EXPECT_EQ(noUpdates.count(), 0);
}

// The number before the bar is the position of the chosen item, counted from 1. With "02" the
// second name is shown; 0, a position past the end and an empty text all show nothing.
TEST(classProperties, ChoiceListItem) {
    const struct {
        const char* choices;
        const char* shown;
    } cases[] = {
        {"02|Floyd Steinberg,Simple", "Simple"},
        {"01|Floyd Steinberg,Simple", "Floyd Steinberg"},
        {"00|Floyd Steinberg,Simple", ""},
        {"05|Floyd Steinberg,Simple", ""}, // beyond the list: nothing, not a failure
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(List_Item(QString::fromUtf8(c.choices)), QString::fromUtf8(c.shown)) << c.choices;
}

TEST(classProperties, ExistingFolderIsStoredByItsPath) {
    // The temporary folder must exist while Put runs, since a folder that is not there is stored
    // as an empty value. It is deleted when dir goes out of scope at the end of the test.
    QTemporaryDir dir;
    classProperties list;
    list.Put(QStringLiteral("F"), QStringLiteral("folder"), QFileInfo(dir.path()));
    EXPECT_EQ(list.Get(QStringLiteral("F"), QStringLiteral("folder"), QFileInfo()).absoluteFilePath(),
              QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(list.GetType(QStringLiteral("F"), QStringLiteral("folder")), classProperties::FolderItem);
}

} // namespace
