#pragma once
// The program's drop-down list: the owner fills List, assigns ListIndex (-1 for none) and reads
// Caption; a click on the up/down arrows pops up a menu of the rows, and a choice from it, like
// every assignment of ListIndex, raises Change. In alphabet mode the menu lists the lettering
// alphabets of the support folder with their sample pictures instead.
#include <QImage>
#include <QStringList>
#include <QWidget>

class QMenu;

// The small stepper at the popup list's left edge: an up arrow above a down arrow.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

signals:
    void Up();
    void Down();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class zPopupMenu : public QWidget {
    Q_OBJECT
public:
    explicit zPopupMenu(QWidget* parent = nullptr);

    // The rows, in menu order; filled and read by the owner.
    QStringList List;
    bool BS_ALPHAVERSION = false;
    // Alphabet mode lists the sub-folders of this folder (the support folder's "bsalphabets").
    QString alphabetsFolder;

    int ListIndex() const { return m_listindex; }
    // Clamps and stores the index, sets the caption and always raises Change.
    void setListIndex(int v);
    int ListCount() const { return static_cast<int>(List.size()); }
    QString Caption() const { return m_caption; }
    // Empties List; ListIndex and Caption keep their values.
    void DeleteAllRows() { List.clear(); }

    UpDownArrows* UpDownArrows1() const { return mArrows; }

    struct MenuItem {
        QString text;
        QImage icon; // null in plain mode
    };
    // What the next menu will hold: the rows, or in alphabet mode the alphabet folders.
    QList<MenuItem> menuItems() const;

signals:
    void Change();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void popUp();
    void chosen(const QString& text);

    UpDownArrows* mArrows;
    int m_listindex = -1;
    QString m_caption;
    bool mOpened = false;
};
