#pragma once
// The program's window while no chart is open: the menu bar, so that File > New and Open (and the
// Help and Preferences menus) stay within reach, and a line saying so.
#include <QMainWindow>

class Kestrova;

class NoChartWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit NoChartWindow(Kestrova& app, QWidget* parent = nullptr);

protected:
    // Closed with no chart open, the program ends, as after its last chart window.
    void closeEvent(QCloseEvent* event) override;

private:
    Kestrova& mApp;
};
