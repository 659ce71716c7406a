// The help pages as a new user reads them beside the windows: every control, pane and button a
// page names in bold is there, under that name, in the window the page is about, and a step that
// says "In <pane>, ..." names only what that pane holds.
#include "AppFixture.h"
#include "app/StartWindow.h"
#include "base/Strings.h"
#include "controls/iconButton.h"
#include "controls/zPopupMenu.h"
#include "design/DesignWindow.h"
#include "design/contLayers.h"
#include "pdf/ui/frm_PDF_Export.h"
#include "platform/PopupMenu.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// A caption as a user reads it: no mnemonic marks, markup, trailing colon or ellipsis, one space
// between words.
QString plainCaption(QString text) {
    if (text.contains(u'<')) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    text.remove(u'&');
    text = text.simplified();
    for (const QString end : {QStringLiteral("..."), QStringLiteral("\u2026"), QStringLiteral(":")})
        if (text.endsWith(end) && text.size() > end.size()) text.chop(end.size());
    return text.trimmed();
}

using Names = std::set<QString>;

void addName(Names& names, const QString& text) {
    const QString plain = plainCaption(text);
    if (plain.isEmpty()) return;
    names.insert(plain);
    // "The entire chart (60 x 40)": the figures in brackets follow the chart, the name stays.
    if (plain.endsWith(u')') && plain.contains(QStringLiteral(" (")))
        names.insert(plain.section(QStringLiteral(" ("), 0, 0));
}

void addMenu(Names& names, const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        addName(names, a->text());
        if (a->menu()) addMenu(names, a->menu()->actions());
    }
}

// Every name the widget and what it holds show: captions of buttons and boxes, labels, group
// titles, tabs, list, table and tree rows and headings, pop-up entries, field cue texts, and the
// program's own buttons and pop-ups.
void addNamesOf(Names& names, const QWidget& root) {
    QList<const QWidget*> widgets{&root};
    for (const QWidget* w : root.findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        if (w->isWindow()) addName(names, w->windowTitle());
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) addName(names, b->text());
        if (auto* l = qobject_cast<const QLabel*>(w)) addName(names, l->text());
        if (auto* g = qobject_cast<const QGroupBox*>(w)) addName(names, g->title());
        if (auto* e = qobject_cast<const QLineEdit*>(w)) addName(names, e->placeholderText());
        if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) addName(names, e->placeholderText());
        if (auto* t = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                addName(names, t->tabText(i));
        if (auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                addName(names, c->itemText(i));
        if (auto* l = qobject_cast<const QListWidget*>(w))
            for (int i = 0; i < l->count(); ++i)
                addName(names, l->item(i)->text());
        if (auto* t = qobject_cast<const QTableWidget*>(w)) {
            for (int c = 0; c < t->columnCount(); ++c) {
                if (t->horizontalHeaderItem(c)) addName(names, t->horizontalHeaderItem(c)->text());
                for (int r = 0; r < t->rowCount(); ++r)
                    if (t->item(r, c)) addName(names, t->item(r, c)->text());
            }
        }
        if (auto* t = qobject_cast<const QTreeWidget*>(w)) {
            for (int c = 0; c < t->columnCount(); ++c)
                addName(names, t->headerItem()->text(c));
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(t)); *it; ++it)
                for (int c = 0; c < t->columnCount(); ++c)
                    addName(names, (*it)->text(c));
        }
        if (auto* b = dynamic_cast<const iconButton*>(w)) addName(names, b->caption());
        if (auto* p = dynamic_cast<const zPopupMenu*>(w)) {
            addName(names, p->Caption());
            for (const QString& entry : p->List)
                addName(names, entry);
        }
        if (auto* m = qobject_cast<const QMenuBar*>(w)) addMenu(names, m->actions());
        // The layer list names its icons on the line above it as the pointer moves over them.
        if (dynamic_cast<const contLayers*>(w))
            for (int column = 0; column < LayerRowModel::kColumns; ++column)
                addName(names, contLayers::hintFor(column));
    }
}

// The entries of the pop-up menus the named buttons open, where a user can press them (shown and
// enabled).
void addPopupNames(Names& names, QWidget& window, const QStringList& buttons) {
    platform::setPopupChooser([&names](QMenu& menu, const QPoint&) -> QAction* {
        addMenu(names, menu.actions());
        return nullptr;
    });
    for (const QString& name : buttons) {
        auto* button = window.findChild<QWidget*>(name);
        ASSERT_NE(button, nullptr) << qPrintable(name);
        if (button->isVisible() && button->isEnabled()) QTest::mouseClick(button, Qt::LeftButton);
    }
    platform::setPopupChooser({});
}

QString joined(const Names& names) {
    QStringList list(names.begin(), names.end());
    return list.join(QStringLiteral(" | "));
}

// The bold names of a piece of a page, as plain captions.
QStringList boldNames(const QString& html) {
    static const QRegularExpression bold(QStringLiteral("<b>(.*?)</b>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList found;
    for (auto m = bold.globalMatch(html); m.hasNext();)
        found << plainCaption(m.next().captured(1));
    return found;
}

class HelpPageNames : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        context = QDir(app->folder_support).filePath(QStringLiteral("context"));
        ASSERT_EQ(app->CreateNewDoc(60, 40, 14.0, true, false, false, false, false), 0);
        win = app->charts[0];
        ASSERT_NE(win, nullptr);
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }
    QString page(const char* topic) const {
        return readText(QDir(context).filePath(QString::fromLatin1(topic) + ".html"));
    }

    // Every bold name of the page is shown by the window or is a menu item's caption.
    void expectNamesShown(const char* topic, const Names& shown) {
        const QString html = page(topic);
        ASSERT_FALSE(html.isEmpty()) << topic;
        Names menus;
        addMenu(menus, win->menuBar()->actions());
        for (const QString& name : boldNames(html))
            EXPECT_TRUE(shown.count(name) || menus.count(name))
                << topic << ".html names \"" << qPrintable(name)
                << "\", which neither its window nor the menus show. The window shows: "
                << qPrintable(joined(shown));
    }

    // The menu item as a user chooses it.
    void openFromMenu(const char* command) {
        QAction* item = win->menuItem(QString::fromLatin1(command));
        ASSERT_NE(item, nullptr) << command;
        ASSERT_TRUE(item->isEnabled()) << command;
        item->trigger();
    }

    // The names a modal window shows, opened from its menu item as a user opens it; with the
    // entries of the pop-ups its named buttons open.
    Names namesOfWindowFrom(const char* command, const QStringList& popupButtons = {}) {
        return namesOfWindowOpenedBy([&] { openFromMenu(command); }, command, popupButtons);
    }
    Names namesOfWindowOpenedBy(const std::function<void()>& open, const char* what,
                                const QStringList& popupButtons = {}) {
        Names shown;
        dialogs.act([&](QDialog& d) {
            d.show();
            addNamesOf(shown, d);
            addPopupNames(shown, d, popupButtons);
            return int(QDialog::Rejected);
        });
        open();
        EXPECT_FALSE(shown.empty()) << what << " opened no window";
        return shown;
    }

    QString context;
    DesignWindow* win = nullptr;
};

TEST_F(HelpPageNames, ThePdfPageNamesThePanesAndWhatEachHolds) {
    // The window as Import/Export > Export (PDF) opens it, shown and filled.
    Names all;
    std::map<QString, Names> panes;
    QRect square, slider, across; // in the Sizes pane
    dialogs.act([&](QDialog& d) {
        auto& form = dynamic_cast<frm_PDF_Export&>(d);
        form.show();
        QWidget* sizes = form.lblSizeOfSquare->parentWidget();
        square = form.lblSizeOfSquare->geometry();
        slider = form.SizeSlider->geometry();
        for (QLabel* l : sizes->findChildren<QLabel*>())
            if (l->text() == Strings::get("lWidthPage")) across = l->geometry();
        addNamesOf(all, form);
        addPopupNames(all, form, {QStringLiteral("btnSetSave1")});
        for (int row = 0; row < form.ChoicesList->count(); ++row)
            addNamesOf(panes[plainCaption(form.ChoicesList->item(row)->text())],
                       *form.PagePanel1->widget(row));
        return int(QDialog::Rejected);
    });
    openFromMenu("mnuVector");
    ASSERT_FALSE(panes.empty());
    expectNamesShown("pdf", all);

    // "In <pane>, ..." steps: each name after it is in that pane.
    static const QRegularExpression step(QStringLiteral("<li>In <b>([^<]+)</b>(.*?)</li>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    int steps = 0;
    for (auto m = step.globalMatch(page("pdf")); m.hasNext();) {
        const auto match = m.next();
        const QString pane = plainCaption(match.captured(1));
        ASSERT_TRUE(panes.count(pane)) << "no pane " << qPrintable(pane);
        for (const QString& name : boldNames(match.captured(2)))
            EXPECT_TRUE(panes[pane].count(name))
                << "pdf.html: \"" << qPrintable(name) << "\" is not in the pane " << qPrintable(pane)
                << ", which shows: " << qPrintable(joined(panes[pane]));
        ++steps;
    }
    EXPECT_GE(steps, 4);

    // Where the page says the square's size is shown is where it stands.
    static const QRegularExpression where(QStringLiteral("size of a square is shown ([^.;]+)"));
    const QString said = where.match(page("pdf")).captured(1).simplified();
    ASSERT_FALSE(said.isEmpty());
    ASSERT_TRUE(square.isValid() && slider.isValid() && across.isValid());
    EXPECT_EQ(said.contains(u"under the slider"), square.top() >= slider.bottom()) << qPrintable(said);
    EXPECT_EQ(said.contains(u"above the slider"), square.bottom() <= slider.top()) << qPrintable(said);
    const bool besideAcross = square.top() < across.bottom() && across.top() < square.bottom();
    EXPECT_EQ(said.contains(u"beside <b>Symbols across page</b>"), besideAcross) << qPrintable(said);
}

TEST_F(HelpPageNames, ThePrintAndEstimatePagesNameThePrintWindowsControls) {
    const Names print =
        namesOfWindowFrom("FilePrint", {QStringLiteral("btnSetSave1"), QStringLiteral("btnExport")});
    expectNamesShown("print", print);
    // The estimate page points at the print window, the book's key and the preferences.
    Names estimate = print;
    const Names pdf = namesOfWindowFrom("mnuVector");
    const Names prefs = namesOfWindowFrom("mnuPrefsDialog");
    estimate.insert(pdf.begin(), pdf.end());
    estimate.insert(prefs.begin(), prefs.end());
    expectNamesShown("estimate", estimate);
}

// Pages about the chart window itself: its tool bars, side panel and menus.
TEST_F(HelpPageNames, ChartWindowPagesNameWhatTheChartWindowShows) {
    win->show();
    Names shown;
    addNamesOf(shown, *win);
    for (const char* topic : {"alphabet", "clipboard", "copy", "fill", "motif", "palette", "layers",
                              "toolbar", "search", "guides", "symbol", "onion", "frame"}) {
        SCOPED_TRACE(topic);
        expectNamesShown(topic, shown);
    }
}

// Pages about one window each: the preferences, the start window, the crochet options and the
// picture import wizard.
TEST_F(HelpPageNames, WindowPagesNameWhatTheirWindowShows) {
    expectNamesShown("prefs", namesOfWindowFrom("mnuPrefsDialog"));
    expectNamesShown("crochet", namesOfWindowFrom("FileTunisianCrochet"));
    expectNamesShown("launch",
                     namesOfWindowOpenedBy([&] { StartWindow::showLauncher(*app); }, "the start window"));
    Names import = namesOfWindowFrom("Import2");
    const Names launch = namesOfWindowOpenedBy([&] { StartWindow::showLauncher(*app); }, "the start window");
    import.insert(launch.begin(), launch.end());
    // The import window, on a picture chosen with Browse for an image...
    QImage picture(200, 160, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString file = tmp.filePath(QStringLiteral("leaf.png"));
    ASSERT_TRUE(picture.save(file));
    const Names window = namesOfWindowOpenedBy(
        [&] {
            dialogs.answer(file);
            openFromMenu("Import1");
        },
        "Browse for an image");
    import.insert(window.begin(), window.end());
    expectNamesShown("import", import);
}

// Context help opens a topic's page from its own folder (topic/topic.html), the help index from
// the pages beside it: both copies name the same things.
TEST_F(HelpPageNames, BothCopiesOfEveryPageNameTheSame) {
    const QDir pages(context);
    int topics = 0;
    for (const QString& file : pages.entryList({"*.html"}, QDir::Files)) {
        const QString topic = QFileInfo(file).completeBaseName();
        if (!pages.exists(topic + u'/' + file)) continue;
        EXPECT_EQ(boldNames(readText(pages.filePath(topic + u'/' + file))), boldNames(readText(pages.filePath(file))))
            << qPrintable(file);
        ++topics;
    }
    EXPECT_GE(topics, 20);
}

} // namespace
