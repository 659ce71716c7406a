#pragma once
// The unpacking progress: the name of the file being written and a bar. The caller drives it.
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
