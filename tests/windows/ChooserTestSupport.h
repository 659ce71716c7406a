#pragma once
// A chart to choose threads for, and the means to act inside a chooser's modal run.
#include "AppFixture.h"
#include "chart/ChartXml.h"
#include "chart/UndoHistory.h"
#include "design/DesignWindow.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

class ChooserFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->Event_Open();
        const int slot = app->CreateNewDoc(30, 20, 14.0, false, false, false, false, false);
        ASSERT_GE(slot, 0);
        app->ChangeActiveDoc(slot);
        win = app->charts[std::size_t(slot)];
        ASSERT_NE(win, nullptr);
        // A small palette of our own, whatever new charts start with.
        const QList<std::tuple<QString, QString, QColor>> entries{{"310", "Black", QColor(0, 0, 0)},
                                                                  {"321", "Red", QColor(199, 43, 59)},
                                                                  {"699", "Green", QColor(5, 101, 23)}};
        win->palTotalcols = int(entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            const auto k = std::size_t(i + 1);
            win->palNumber[k] = std::get<0>(entries[i]);
            win->palName[k] = std::get<1>(entries[i]);
            win->palRGB[k] = win->palrgbalt[k] = std::get<2>(entries[i]);
            win->palRGBBlend[k].reset();
            win->palSymbol[k] = qint64(i + 1);
            win->palStrands[k] = 2;
            win->PalColorways[k].clear();
        }
        win->currcolor = 1;
        // The cell pictures as a shown window has them, so that rebuilding them changes nothing.
        win->settingsChanged();
        win->RefillPalette();
        win->bchangedsincesave(false);
        win->undoHistory().waitForSnapshots();
    }
    void TearDown() override {
        closeAllCharts();
        AppFixture::TearDown();
    }

    QByteArray chartBytes() const { return writeChartXml(*win, {}); }
    // The first difference of two chart texts, for the failure message.
    static std::string firstDifference(const QByteArray& a, const QByteArray& b) {
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        return (a.mid(std::max<qsizetype>(0, i - 80), 160) + "\n---\n" +
                b.mid(std::max<qsizetype>(0, i - 80), 160))
            .toStdString();
    }

    // Runs act on the first visible window of type W once a modal run shows it; a window that
    // never shows fails the test rather than blocking it.
    template <class W> void whenShown(std::function<void(W&)> act) {
        auto tries = std::make_shared<int>(0);
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [act, tries, poll] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* chooser = qobject_cast<W*>(w); chooser && chooser->isVisible()) {
                    act(*chooser);
                    if (chooser->isVisible()) chooser->close();
                    return;
                }
            if (++*tries > 200) {
                ADD_FAILURE() << "the chooser never showed";
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
                return;
            }
            QTimer::singleShot(10, *poll);
        };
        QTimer::singleShot(0, *poll);
    }

    DesignWindow* win = nullptr;
};
