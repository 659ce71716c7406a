#pragma once
// A chart's title, copyright line and comments in editable fields, and a list of figures about the
// chart below them. The window never writes into the chart: the opener takes the texts back.
#include <QDialog>
#include <QPointer>
#include <QStringList>

class DesignWindow;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class iconButton;

// The physical size of a chart as "10.0 x 5.0 in.": cells over the fabric count, in centimetres
// when metric, else in yards when asked, else in inches.
QString chartSizeText(int chartWidth, int chartHeight, double hpival, bool metric, bool yards);

// The figures of the properties list, each a label and a value. Recounts the window's usage
// counters over the whole chart first.
QList<QStringList> chartStatisticsRows(DesignWindow& win, const QString& chartinfo);

class winProperties : public QDialog {
    Q_OBJECT
public:
    explicit winProperties(QWidget* parent = nullptr);

    QPointer<DesignWindow> parentwin;
    bool bREadonly = false;
    bool bShown = false;
    QString chartinfo;
    QString charttitle;
    QString comments;
    QString copyrite;

    QLineEdit* txtChartTitle() const { return mTitle; }
    QPlainTextEdit* txtComments() const { return mComments; }
    QLineEdit* txtCopyrite() const { return mCopyrite; }
    QTreeWidget* ltsInfo() const { return mInfo; }
    iconButton* PushButton1() const { return mDone; }

    // The first activation fills the fields and the list; later ones leave the user's edits.
    void Event_Activate();
    void PushButton1_action();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* mTitle = nullptr;
    QPlainTextEdit* mComments = nullptr;
    QLineEdit* mCopyrite = nullptr;
    QTreeWidget* mInfo = nullptr;
    iconButton* mDone = nullptr;
};

// File > Properties: shows the window for win and stores the three texts back, the title trimmed,
// however the window was closed. Texts that differ from the chart's are an edit: one undo step,
// and the chart is marked changed.
void openChartProperties(DesignWindow& win);
