#pragma once
// The unpacking progress: a bar and the name of the file being written. The caller drives it.
#include <QWidget>

class QLabel;
class QProgressBar;

class progwindow : public QWidget {
    Q_OBJECT
public:
    explicit progwindow(QWidget* parent = nullptr);

    QLabel* filename = nullptr;
    QProgressBar* progbar = nullptr;
};
