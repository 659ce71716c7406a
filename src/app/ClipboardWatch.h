#pragma once
// Whether the system clipboard holds a picture, asked once each time its content changes and kept,
// so the menu enabling never waits on the system clipboard. One for the program, a child of the
// application object of Qt.
#include <QObject>

class ClipboardWatch : public QObject {
    Q_OBJECT
public:
    // The program's watch, made on first use; null before a Qt application exists.
    static ClipboardWatch* instance();

    bool hasPicture() const { return mHasPicture; }

private:
    explicit ClipboardWatch(QObject* parent);
    void refresh();

    bool mHasPicture = false;
};
