#pragma once
// The program's own push button: a two-colour gradient, an optional icon (light and dark
// variants), a caption, a count text, a one-pixel border and an optional menu arrow, in colours
// chosen at each paint from its state and the light or dark appearance.
#include <QColor>
#include <QImage>
#include <QWidget>

#include <array>

class iconButton : public QWidget {
    Q_OBJECT
public:
    // Icon edge: 0 -> 10 px, 1 -> 20, 2 -> 32, 3 -> 48, 4 -> 20; any other value shows no icon.
    enum sizeICON : qint64 { Icon10 = 0, Icon20 = 1, Icon32 = 2, Icon48 = 3, Icon20Too = 4 };
    // Layout of icon and caption; any other value puts both at the top-left corner.
    enum positionICON : qint64 { Centred = 0, IconTop = 1, IconLeft = 2, IconRight = 3, CaptionTop = 4 };
    // Caption placement in layouts 2 and 3: 1 centres it across the button.
    enum positionText : qint64 { BesideIcon = 0, CentredText = 1 };

    // Colour states: 1 normal, 2 pressed, 3 disabled, 4 hover; 5-8 the same in the dark appearance.
    struct StateColours {
        QColor top, bottom, caption, border;
    };
    static StateColours coloursOf(int state);
    static int iconEdge(qint64 size);

    explicit iconButton(QWidget* parent = nullptr);

    QString caption() const { return zCaption; }
    void setCaption(const QString& text) { zCaption = text; }
    QImage darkIcon() const { return zDarkIcon; }
    void setDarkIcon(const QImage& picture) { zDarkIcon = picture; }
    QImage liteIcon() const { return zLiteIcon; }
    void setLiteIcon(const QImage& picture) { zLiteIcon = picture; }
    QImage icon() const { return zLiteIcon; }
    void setIcon(const QImage& picture) { zLiteIcon = picture; }
    qint64 position() const { return zIconPosition; }
    void setPosition(qint64 layout);
    qint64 iconSize() const { return zIconSize; }
    void setIconSize(qint64 size);
    QString textFont() const { return zTextFont; }
    void setTextFont(const QString& family) { zTextFont = family; }
    float textSize() const { return zTextSize; }
    void setTextSize(float points) { zTextSize = points; }
    qint64 captionPosition() const { return mtextPosition; }
    void setCaptionPosition(qint64 placement) { mtextPosition = placement; }
    // Stored only; painting follows the application's appearance, not this flag.
    bool DarkMode() const { return mDarkMode; }
    void setDarkMode(bool dark) { mDarkMode = dark; }

    // Sets the colour fields for colour state 1 of the current appearance and returns its gradient.
    void GetBothColors(QColor& top, QColor& bottom, int state);
    // Works out the colour state (req >= 1 forces it) and sets the three colour fields.
    void getColors(int req);
    // The colour state that painting uses now (1-8).
    int colourState(int req = -1) const;

    // Plain fields; a change shows at the next repaint.
    bool IsPushed = false;
    bool HasMenu = false;
    bool HasBorder = true;
    QString ActionWord;
    bool CaptionVisible = true;
    QString Information;
    QString RecordCount;
    // Position in the owner's set of buttons, reported with ButtonMouseOver; -1 outside a set.
    int index = -1;

    // Working state, rewritten at each paint or mouse event.
    bool isInside() const { return zIsInside; }
    bool isMousedown() const { return zIsMousedown; }
    QColor borderColor() const { return zBorderColor; }
    QColor captionColor() const { return zCaptionColor; }
    QColor backColor(int i) const { return zBackColor[i == 0 ? 0 : 1]; }

signals:
    void action();
    void ButtonMouseOver(const QString& actionWord, int index, const QString& caption,
                         const QString& information);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Hook for subclasses; draws nothing.
    virtual void PaintBackground(QPainter& g, int unused);

private:
    void setInside(bool inside);
    // Where a centred caption starts so that it ends inside the part of the button its bar shows.
    int centredInShownPart(int width, double captionWidth) const;

    QImage zDarkIcon;
    QImage zLiteIcon;
    QString zCaption = QStringLiteral("Button");
    qint64 zIconSize = Icon20;
    qint64 zIconPosition = Centred;
    float zTextSize = 8.0f;
    QString zTextFont = QStringLiteral("System");
    bool zIsInside = false;
    bool zIsMousedown = false;
    QColor zBorderColor = Qt::black;
    QColor zCaptionColor = Qt::black;
    std::array<QColor, 2> zBackColor{QColor(Qt::black), QColor(Qt::black)};
    bool mDarkMode = false;
    qint64 mtextPosition = CentredText;
};
