/*
 * Runs the start window, where a list of choices on the left selects a page on the right and one
 * button carries out the current choice. The constructor places the controls from design
 * coordinates and records how they are anchored, the first showing fills the lists, and resizing
 * recomputes positions from the record. ChoicesList_Change switches page and button caption, and
 * DoAction dispatches on the same row number. Row order is thus a contract between the captions,
 * the icons, the pages and both switches. The actions open or create a chart through the
 * application, then set Result and close; a failure is logged and the window stays usable. The
 * update download and the contact form are also driven from here.
 */
#include "windows/frmLaunch.h"

#include "app/ApplicationCommands.h"
#include "app/ContextHelp.h"
#include "app/Kestrova.h"
#include "app/RecoveryCopies.h"
#include "app/WebSite.h"
#include "base/FileTypes.h"
#include "base/Routines.h"
#include "base/Strings.h"
#include "controls/Theme.h"
#include "controls/iconButton.h"
#include "design/DesignWindow.h"
#include "design/StructureCommands.h"
#include "import/ui/ImportCommands.h"
#include "import/ui/frmImportWiz.h"
#include "platform/Dialogs.h"
#include "platform/DownloadCurl.h"
#include "windows/ContactForm.h"
#include "windows/frmSplash.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>

#include <stdexcept>

using Launch::chartFileNames;
using Launch::choiceCaption;
using Launch::templatesCaption;

namespace {

// The size for which the coordinates in the constructor are written. resizeEvent measures growth
// against it, so it must match those coordinates.
constexpr int kDesignWidth = 651;
constexpr int kDesignHeight = 452;
// Top left corner of the page stack in the window. Controls inside pages are given in window
// coordinates and lose this offset in place(), so it has to agree with where PagePanel1 is put.
constexpr QPoint kPageOrigin(200, 56);

// Indexed by choice row in Event_Open. It needs an entry for each caption there, in the same
// order, or a row would get the wrong icon or read past the end.
const char* const kChoiceIcons[] = {"a_new",      "a_import", "a_open",  "a_recent",
                                    "a_sample",   "a_template", "a_guide", "a_ask"};

QPen roundPen(const QColor& colour, double width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The crochet row's page, kept among the local help pages.
QString contextPage(const Kestrova& app, const QString& name) {
    return QDir(app.folder_support).filePath(QStringLiteral("context/") + name);
}

// Paints the rows of the four lists: icon or thumbnail, caption, parity colours and the selection.
class LaunchRowDelegate : public QStyledItemDelegate {
public:
    enum Kind { Choices, Samples, Recents, Templates };
    LaunchRowDelegate(Kind kind, QObject* parent) : QStyledItemDelegate(parent), kind(kind) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // A fixed height of 40; the icon and text offsets in paint() are laid out for it. The same
        // height for the rows is also what setUniformItemSizes in makeList relies on.
        return {option.rect.width(), 40};
    }

    // Paints the whole row without calling the base class, so selection and background are handled
    // here as well. Choices take the first branch and return; the three file lists share the rest.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        const QRect r = option.rect;
        const int h = r.height();
        const bool selected = option.state & QStyle::State_Selected;
        const bool dark = Theme::isMyDarkMode();
        QColor text = Qt::black;
        if (kind == Choices) {
            if (dark) {
                p->fillRect(r, Theme::darkcolor());
                text = selected ? Qt::white : QColor(192, 192, 192);
            } else {
                p->fillRect(r, selected ? QColor(192, 192, 192) : QColor(240, 240, 240));
                p->setPen(QColor(224, 224, 224));
                p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            }
            const QImage icon = index.data(frmLaunch::ThumbRole).value<QImage>();
            if (!icon.isNull()) {
                p->setRenderHint(QPainter::SmoothPixmapTransform);
                // A 32-pixel icon set 4 pixels in leaves an even margin in the 40-pixel row.
                p->drawImage(QRect(r.left() + 4, r.top() + 4, 32, 32), icon);
            }
            p->setPen(text);
            p->setFont(option.font);
            // A QPointF gives the text baseline, not its top: 0.6 of 40 puts it 24 pixels below
            // the row's top.
            p->drawText(QPointF(r.left() + 44, r.top() + 0.6 * h), index.data(Qt::DisplayRole).toString());
            p->restore();
            return;
        }
        if (selected) {
            // The list's own highlight, painted here since the row paints everything else.
            p->fillRect(r, option.palette.color(QPalette::Active, QPalette::Highlight));
            text = Qt::white;
        } else {
            // Parity comes from the row index, so the stripes stay regular after a row is removed.
            const bool even = index.row() % 2 == 0;
            p->fillRect(r, dark ? (even ? QColor(0xD0, 0xD0, 0xD0) : QColor(0xC0, 0xC0, 0xC0))
                                : (even ? QColor(0xF0, 0xF0, 0xFF) : QColor(0xFE, 0xFE, 0xFE)));
        }
        // For 40-pixel rows this gives 38 for templates, the size fillTemplates asks
        // templatePreview for, so those previews are not rescaled. Samples and recent files get
        // 39.
        const int side = kind == Templates ? h - 2 : h - 1;
        const QImage thumb = index.data(frmLaunch::ThumbRole).value<QImage>();
        if (!thumb.isNull()) {
            p->setRenderHint(QPainter::SmoothPixmapTransform);
            p->drawImage(QRect(r.left() + 5, r.top() + 1, side, side), thumb);
        }
        if (kind == Recents) {
            const QImage trash = frmLaunch::launchPicture(QStringLiteral("trash"));
            // QRect::right() is one less than left plus width, hence the + 1. The 16-pixel picture
            // starts 20 pixels from the row's right edge, inside the 30-pixel strip that
            // eventFilter treats as a click on it.
            p->drawImage(QRect(r.right() + 1 - 20, r.top() + (h - 16) / 2, 16, 16), trash);
        }
        p->setPen(text);
        p->setFont(option.font);
        // Starts 52 pixels in for a 40-pixel row, clear of the thumbnail, with the baseline 10
        // pixels above the bottom.
        p->drawText(QPointF(r.left() + 1.3 * h, r.top() + h - 10), index.data(Qt::DisplayRole).toString());
        p->restore();
    }

private:
    Kind kind;
};

// The colour of a list's area below its last row (all of an empty list), in the appearance now.
QColor belowRowsColour(LaunchRowDelegate::Kind kind) {
    // Asked at each paint rather than stored, so a change of appearance shows at the next repaint.
    // Templates use one colour in both appearances; samples and recent files fall through to the
    // last line.
    const bool dark = Theme::isMyDarkMode();
    switch (kind) {
    case LaunchRowDelegate::Choices:
        return dark ? Theme::darkcolor() : QColor(240, 240, 240);
    case LaunchRowDelegate::Templates:
        return QColor(0xF0, 0xF0, 0xFF);
    case LaunchRowDelegate::Samples:
    case LaunchRowDelegate::Recents:
        break;
    }
    return dark ? QColor(0x10, 0x10, 0x10) : QColor(0xF0, 0xF0, 0xFF);
}

// A launch list: the delegate paints the rows, the list the area below them, both in the
// appearance of the moment they are painted.
class LaunchList : public QListWidget {
public:
    LaunchList(QWidget* parent, LaunchRowDelegate::Kind kind) : QListWidget(parent), kind(kind) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        {
            // The inner scope ends this painter before the base class opens its own on the same
            // viewport, since a widget can have one active painter at a time.
            QPainter p(viewport());
            p.fillRect(viewport()->rect(), belowRowsColour(kind));
        }
        QListWidget::paintEvent(e);
    }

private:
    LaunchRowDelegate::Kind kind;
};

// Builds one of the four lists with the settings they share. A points value of 0 keeps the
// inherited font, as the templates list does.
QListWidget* makeList(QWidget* parent, LaunchRowDelegate::Kind kind, int points) {
    auto* list = new LaunchList(parent, kind);
    // A view does not take ownership of its delegate, so the list is made the delegate's parent
    // and frees it.
    list->setItemDelegate(new LaunchRowDelegate(kind, list));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setUniformItemSizes(true);
    if (points > 0) {
        // The form's sizes are in points of a 72-dpi screen: one point a pixel.
        QFont font = list->font();
        font.setPixelSize(points);
        list->setFont(font);
    }
    return list;
}

} // namespace

LaunchPicture::LaunchPicture(const QImage& picture, QWidget* parent) : QWidget(parent), picture(picture) {
    setFocusPolicy(Qt::NoFocus);
}

void LaunchPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source rectangle is the 256-pixel square that launchPicture draws, stretched or shrunk
    // to the widget. The picture handed to the constructor has to be of that size for it to show
    // whole.
    p.drawImage(rect(), picture, QRect(0, 0, 256, 256));
}

void LaunchPicture::mousePressEvent(QMouseEvent* event) {
    emit pressed();
    // Ignoring the event after the signal lets the press travel on to the parent widget as usual.
    event->ignore();
}

// Draws a picture by name with vector strokes, so no image file is needed. A name that matches no
// branch gives back a fully transparent image, not a null one.
QImage frmLaunch::launchPicture(const QString& name) {
    // Drawn on a 24-unit square, as the side panel's pictures are.
    const int side = name == u"trash" ? 16 : 256;
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 24-unit square to pixels: one unit is about 10.7 pixels at side 256 and two thirds
    // of a pixel at side 16. Coordinates and pen widths below are in units.
    p.scale(side / 24.0, side / 24.0);
    const QColor ink(0x2A, 0x2A, 0x30);
    const QColor accent(0xC0, 0x2A, 0x3A);
    const QColor cloth(0xFA, 0xF6, 0xEC);
    p.setPen(roundPen(ink, 1.2));
    // Draws the sheet with whatever pen is current, so callers run it before changing the pen.
    auto sheet = [&] {
        p.setBrush(cloth);
        p.drawRoundedRect(QRectF(4, 2.5, 16, 19), 1.5, 1.5);
    };
    // Draws an n by n checkerboard of stitches, skipping places where i + j is odd: n = 4 gives 8
    // crosses and n = 5 gives 13. They are 1.8 units wide and 2.4 apart. The pen is left in the
    // cross colour afterwards.
    auto crosses = [&](const QColor& c, double x0, double y0, int n) {
        p.setPen(roundPen(c, 1.0));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                if ((i + j) % 2) continue;
                const double x = x0 + i * 2.4;
                const double y = y0 + j * 2.4;
                p.drawLine(QPointF(x, y), QPointF(x + 1.8, y + 1.8));
                p.drawLine(QPointF(x + 1.8, y), QPointF(x, y + 1.8));
            }
    };
    if (name == u"a_new") {
        sheet();
        p.setPen(roundPen(accent, 2));
        p.drawLine(QPointF(12, 8), QPointF(12, 16));
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
    } else if (name == u"a_import") {
        p.setBrush(QColor(0xCF, 0xE6, 0xF5));
        p.drawRoundedRect(QRectF(2, 4, 14, 11), 1.2, 1.2);
        p.setBrush(QColor(0x5A, 0x9A, 0x4A));
        p.drawEllipse(QPointF(7, 10), 2.5, 2.5);
        p.setBrush(cloth);
        p.drawRoundedRect(QRectF(9, 9, 13, 12), 1.2, 1.2);
        crosses(accent, 10.5, 10.5, 4);
    } else if (name == u"a_open") {
        p.setBrush(QColor(0xF2, 0xC8, 0x6A));
        QPainterPath folder;
        folder.moveTo(2, 6);
        folder.lineTo(9, 6);
        folder.lineTo(11, 8);
        folder.lineTo(22, 8);
        folder.lineTo(22, 20);
        folder.lineTo(2, 20);
        folder.closeSubpath();
        p.drawPath(folder);
        crosses(accent, 7, 11, 4);
    } else if (name == u"a_recent") {
        p.setBrush(cloth);
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        p.setPen(roundPen(accent, 1.8));
        p.drawLine(QPointF(12, 12), QPointF(12, 6));
        p.drawLine(QPointF(12, 12), QPointF(16, 14));
    } else if (name == u"a_sample") {
        sheet();
        crosses(QColor(0x2E, 0x7D, 0x4F), 6.5, 5, 5);
        crosses(accent, 8.9, 14.6, 3);
    } else if (name == u"a_template") {
        sheet();
        p.setPen(QPen(ink, 0.8, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(7, 6, 10, 12));
    } else if (name == u"a_guide") {
        p.setBrush(QColor(0xE8, 0xEE, 0xF8));
        p.drawRoundedRect(QRectF(3, 4, 18, 16), 1.5, 1.5);
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.setPen(roundPen(ink, 0.8));
        // y takes the values 8, 10.5, 13 and 15.5, giving four lines of text on both halves of the
        // open book.
        for (double y = 8; y < 18; y += 2.5) {
            p.drawLine(QPointF(5, y), QPointF(10, y));
            p.drawLine(QPointF(14, y), QPointF(19, y));
        }
    } else if (name == u"a_ask" || name == u"a_mail") {
        // The two names share the cloth-coloured fill and then part: an envelope for a_mail, a
        // circle with a question mark for a_ask.
        p.setBrush(cloth);
        if (name == u"a_mail") {
            p.drawRect(QRectF(2, 6, 20, 13));
            p.drawLine(QPointF(2, 6), QPointF(12, 13));
            p.drawLine(QPointF(22, 6), QPointF(12, 13));
        } else {
            p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
            p.setPen(roundPen(accent, 2));
            QPainterPath q;
            q.moveTo(9, 9.5);
            q.cubicTo(9, 6, 15, 6, 15, 9.5);
            q.cubicTo(15, 12, 12, 12, 12, 14.5);
            p.setBrush(Qt::NoBrush);
            p.drawPath(q);
            p.drawPoint(QPointF(12, 17.5));
        }
    } else if (name == u"a_waiting") {
        // Eight spokes, 45 degrees apart, that grow lighter clockwise: red and green run from 64
        // to 204 and blue from 72 to 212, which reads as a wait wheel.
        for (int i = 0; i < 8; ++i) {
            const QColor c(0x40 + i * 20, 0x40 + i * 20, 0x48 + i * 20);
            p.setPen(roundPen(c, 2.2));
            p.save();
            p.translate(12, 12);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, -5), QPointF(0, -9));
            p.restore();
        }
    } else if (name == u"a_print") {
        p.setBrush(cloth);
        p.drawRect(QRectF(6, 3, 12, 7));
        p.setBrush(QColor(0xB0, 0xB0, 0xB8));
        p.drawRoundedRect(QRectF(2, 9, 20, 8), 1.5, 1.5);
        p.setBrush(cloth);
        p.drawRect(QRectF(6, 14, 12, 7));
    } else if (name == u"trash") {
        p.setPen(roundPen(QColor(0x60, 0x60, 0x68), 1.6));
        p.setBrush(QColor(0xE0, 0xE0, 0xE4));
        p.drawRect(QRectF(6, 7, 12, 14));
        p.drawLine(QPointF(4, 5), QPointF(20, 5));
        p.drawLine(QPointF(10, 3), QPointF(14, 3));
        p.drawLine(QPointF(10, 10), QPointF(10, 18));
        p.drawLine(QPointF(14, 10), QPointF(14, 18));
    }
    return picture;
}

// Creates and places the controls in design coordinates and wires the signals. The real list
// contents wait for Event_Open at the first showing, so constructing the window reads no chart
// files.
frmLaunch::frmLaunch(Kestrova& owner, QWidget* parent) : QDialog(parent), app(owner) {
    setObjectName(QStringLiteral("frmLaunch"));
    setWindowTitle(QStringLiteral("."));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    resize(kDesignWidth, kDesignHeight);
    // The least height is 12 below the design height, so dy in resizeEvent can be as low as -12.
    // The greatest size allows up to 149 extra in width and 148 in height.
    setMinimumSize(kDesignWidth, 440);
    setMaximumSize(800, 600);

    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    // The button starts as a child of the window; one that belongs on a page is moved there
    // afterwards. No focus by default, so pressing it does not take the keyboard from a field or
    // list.
    auto iconBtn = [&](const char* name, const QString& caption, qint64 size) {
        auto* b = new iconButton(this);
        named(b, name);
        b->setCaption(caption);
        b->setIconSize(size);
        b->setPosition(0);
        b->setCaptionPosition(0);
        b->setTextSize(0);
        b->HasBorder = true;
        b->CaptionVisible = true;
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    // Creation order decides which control lies above where two overlap.
    btnQuit = iconBtn("btnQuit", Strings::get("bCancel"), 0);
    place(btnQuit, this, {}, 335, 404, 142, 28, "RB");
    btnQuit->hide();

    ChoicesList = makeList(this, LaunchRowDelegate::Choices, 14);
    ChoicesList->setFrameShape(QFrame::NoFrame);
    ChoicesList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ChoicesList->setFocusPolicy(Qt::NoFocus);
    // Starting rows that Event_Open clears and replaces before the user works with the window.
    for (const QString& row : {choiceCaption(Strings::get("mFileNew")), Strings::get("wImportFeature"),
                               QStringLiteral("#Open"), QStringLiteral("Open Recent"), QStringLiteral("Samples"),
                               QStringLiteral("Templates"), QStringLiteral("Manual"), QStringLiteral("Questions")})
        ChoicesList->addItem(row);
    place(ChoicesList, this, {}, 0, 56, 198, 336, "LTB", "ChoicesList");

    btnOK = iconBtn("btnOK", Strings::get("mFileNew").remove(u'&'), 2);
    place(btnOK, this, {}, 489, 404, 142, 28, "RB");

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(2000);

    lblversion = new QLabel(this);
    place(lblversion, this, {}, 20, 407, 303, 23, "LB", "lblversion");

    btnUpdate = iconBtn("btnUpdate", QStringLiteral("Update Available"), 0);
    place(btnUpdate, this, {}, 10, 404, 176, 28, "LB");
    btnUpdate->hide();

    PagePanel1 = new QStackedWidget(this);
    place(PagePanel1, this, {}, 200, 56, 451, 336, "LTRB", "PagePanel1");
    std::vector<QWidget*> pages;
    // Pages 0 to 7 go by choice row, except that row 2 is shown on page 6. Page 8 has no row and
    // holds the update text. New pages must be added at the end, since the numbers are used
    // directly as indexes.
    for (int i = 0; i < 9; ++i) {
        auto* page = new QWidget(PagePanel1);
        page->setObjectName(QStringLiteral("page%1").arg(i));
        PagePanel1->addWidget(page);
        pages.push_back(page);
    }
    const QPoint o = kPageOrigin;

    Samples = makeList(pages[4], LaunchRowDelegate::Samples, 14);
    place(Samples, pages[4], o, 200, 56, 450, 337, "LTRB", "Samples");
    recentslist = makeList(pages[3], LaunchRowDelegate::Recents, 14);
    place(recentslist, pages[3], o, 200, 56, 450, 337, "LTRB", "recentslist");
    // Mouse events of an item view arrive at its viewport, so the filter goes there and not on the
    // list itself.
    recentslist->viewport()->installEventFilter(this);

    // Radio buttons exclude one another among siblings, so the pair on this page and the pair on
    // the import page keep separate choices.
    chkDefSettings = new QRadioButton(Strings::get("mDefault"), pages[0]);
    place(chkDefSettings, pages[0], o, 325, 280, 230, 25, "LT", "chkDefSettings");
    chNewDialog = new QRadioButton(Strings::get("wChooseSize"), pages[0]);
    place(chNewDialog, pages[0], o, 325, 309, 230, 25, "LT", "chNewDialog");
    chkDefSettings->setChecked(true);
    imgNew = new LaunchPicture(launchPicture(QStringLiteral("a_new")), pages[0]);
    place(imgNew, pages[0], o, 325, 76, 200, 200, "LT", "imgNew");

    imgimport = new LaunchPicture(launchPicture(QStringLiteral("a_import")), pages[1]);
    place(imgimport, pages[1], o, 325, 76, 200, 200, "LT", "imgimport");
    chkWizard = new QRadioButton(Strings::get("mFileImageImport"), pages[1]);
    place(chkWizard, pages[1], o, 325, 280, 230, 25, "LT", "chkWizard");
    chkImpAdvanced = new QRadioButton(Strings::get("mFileAdvancedImageImport"), pages[1]);
    place(chkImpAdvanced, pages[1], o, 325, 309, 230, 25, "LT", "chkImpAdvanced");
    chkWizard->setChecked(true);

    imgopen = new LaunchPicture(launchPicture(QStringLiteral("a_open")), pages[2]);
    place(imgopen, pages[2], o, 325, 76, 200, 200, "LT", "imgopen");
    connect(imgopen, &LaunchPicture::pressed, this, &frmLaunch::DoAction);
    imgcontact = new LaunchPicture(launchPicture(QStringLiteral("a_mail")), pages[7]);
    place(imgcontact, pages[7], o, 386, 89, 78, 68, "LT", "imgcontact");
    imghelp = new LaunchPicture(launchPicture(QStringLiteral("a_guide")), pages[6]);
    place(imghelp, pages[6], o, 345, 96, 200, 200, "LT", "imghelp");
    imghelp->hide();

    popTempHPI = new QComboBox(pages[5]);
    for (const char* count : {"10", "12", "14", "16", "18", "20", "22", "24", "28", "32", "36", "40"})
        popTempHPI->addItem(QString::fromLatin1(count));
    // Index 2 is the entry 14. newFromTemplate reads the text of the current entry as the stitch
    // count.
    popTempHPI->setCurrentIndex(2);
    place(popTempHPI, pages[5], o, 301, 369, 60, 20, "LB", "popTempHPI");
    Label1 = new QLabel(Strings::get("lStitchin"), pages[5]);
    place(Label1, pages[5], o, 213, 370, 76, 20, "LB", "Label1");

    Label2 = new QLabel(pages[6]);
    Label2->setAlignment(Qt::AlignCenter);
    place(Label2, pages[6], o, 345, 76, 200, 20, "LT", "Label2");
    HTMLViewer1 = new QTextBrowser(pages[8]);
    place(HTMLViewer1, pages[8], o, 200, 56, 451, 316, "LTRB", "HTMLViewer1");
    BevelButton1 = new QPushButton(QStringLiteral("Help Online.."), pages[6]);
    place(BevelButton1, pages[6], o, 527, 367, 119, 22, "RB", "BevelButton1");
    connect(BevelButton1, &QPushButton::clicked, this, [] { HelpPages::open(HelpPages::pageOf(QStringLiteral("Help"))); });
    contexty = new QTextBrowser(pages[6]);
    // Local pages only: a link out goes to the desktop's browser through the checked opener.
    contexty->setOpenExternalLinks(false);
    // With link opening switched off, the handler below decides on every click in this viewer.
    // Relative links are resolved against the page being shown, so help pages can refer to their
    // neighbours.
    contexty->setOpenLinks(false);
    connect(contexty, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isLocalFile() || url.isRelative()) contexty->setSource(contexty->source().resolved(url));
        else HelpPages::open(url);
    });
    place(contexty, pages[6], o, 200, 56, 451, 309, "LTRB", "contexty");

    txtEmail = new QLineEdit(pages[7]);
    place(txtEmail, pages[7], o, 386, 187, 245, 22, "LT", "txtEmail");
    txtQuestion = new QTextEdit(pages[7]);
    place(txtQuestion, pages[7], o, 386, 221, 245, 93, "LT", "txtQuestion");
    Label3 = new QLabel(QStringLiteral("Email:"), pages[7]);
    place(Label3, pages[7], o, 229, 188, 100, 20, "LT", "Label3");
    Label4 = new QLabel(QStringLiteral("Question:"), pages[7]);
    place(Label4, pages[7], o, 229, 222, 100, 20, "LT", "Label4");
    chkDebug = new QCheckBox(QStringLiteral("Include Debug Log"), pages[7]);
    // Off until the user chooses to send the logs; the note says what they hold.
    chkDebug->setChecked(false);
    place(chkDebug, pages[7], o, 386, 326, 245, 20, "LT", "chkDebug");
    auto* logsNote = new QLabel(Strings::get("msgContactLogsNote"), pages[7]);
    logsNote->setWordWrap(true);
    QFont small = logsNote->font();
    small.setPixelSize(10);
    logsNote->setFont(small);
    place(logsNote, pages[7], o, 386, 346, 245, 40, "LT", "lblLogsNote");

    Templates = makeList(pages[5], LaunchRowDelegate::Templates, 0);
    place(Templates, pages[5], o, 213, 64, 411, 294, "LTRB", "Templates");

    Label5 = new QLabel(QStringLiteral("OPEN:\n.Chart / .Motif / .Border / .CHT (Vesk Files)\n"
                                       ".JPG / .PNG / .GIF / .TIFF / .PDF / .BMP\n.PAT (PC Stitch v4 - v7)"),
                        pages[2]);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);
    place(Label5, pages[2], o, 261, 295, 325, 77, "LT", "Label5");

    BevelButton2 = iconBtn("BevelButton2", QString(), 0);
    // iconBtn made this a child of the window; it prints what the help page shows, so it moves to
    // that page and is hidden along with it.
    BevelButton2->setParent(pages[6]);
    BevelButton2->setIcon(launchPicture(QStringLiteral("a_print")));
    BevelButton2->setFocusPolicy(Qt::StrongFocus);
    place(BevelButton2, pages[6], o, 207, 367, 27, 22, "LT");
    connect(BevelButton2, &iconButton::action, this, &frmLaunch::BevelButton2_action);

    Textfield1 = new QLabel(QStringLiteral("Untitled"), this);
    QFont title = Textfield1->font();
    title.setPixelSize(30);
    Textfield1->setFont(title);
    Textfield1->setAlignment(Qt::AlignCenter);
    place(Textfield1, this, {}, 0, 2, 651, 40, "LTR", "Textfield1");
    lblnameversion = new QLabel(QStringLiteral("Welcome"), this);
    QFont sub = lblnameversion->font();
    sub.setPixelSize(14);
    lblnameversion->setFont(sub);
    lblnameversion->setAlignment(Qt::AlignCenter);
    place(lblnameversion, this, {}, 0, 36, 651, 18, "LTR", "lblnameversion");

    connect(btnOK, &iconButton::action, this, &frmLaunch::DoAction);
    connect(btnUpdate, &iconButton::action, this, &frmLaunch::btnUpdate_action);
    // The settings btnUpdate_action works from: the folder that receives the file, the key handed
    // to the download and what to do once a file is kept. They must be in place before the button
    // is pressed.
    updateSetup.folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    updateSetup.publicKey = WebSite::updateSigningKey();
    updateSetup.quit = [] { QCoreApplication::exit(0); };
    // Connected after the starting rows were added. From here on, a change of row, by the user or
    // by Event_Open, turns the page.
    connect(ChoicesList, &QListWidget::currentRowChanged, this, &frmLaunch::ChoicesList_Change);
    // DoAction goes by the choice row, not by the list that was clicked. That works because
    // Samples, Templates and the recent list can be seen only while their own row is current.
    auto doubleClicked = [this](QListWidget* list) {
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list] {
            if (pickedItem(list)) DoAction();
        });
    };
    // A double-click on a choice does what its button does, as the window's help page says.
    doubleClicked(ChoicesList);
    doubleClicked(Samples);
    doubleClicked(Templates);
    doubleClicked(recentslist);
    // Started last, so the 2000 milliseconds count from a finished window.
    Timer1->start();
}

frmLaunch::~frmLaunch() {
    if (d) d->Cancel = true;
}

// Checks in order: both fields filled, destination acceptable, logs readable if ticked. The form
// is posted only after that, and the answer comes later through the finished signal, so the method
// returns at once and the window stays open.
void frmLaunch::sendContact() {
    Result = 4;
    const QString email = txtEmail->text();
    const QString question = txtQuestion->toPlainText();
    // Blanks alone count as empty. The return is silent, leaving the window as it was for the user
    // to fill in the rest.
    if (email.trimmed().isEmpty() || question.trimmed().isEmpty()) return;
    const auto fail = [] { platform::showMessage(Strings::get("msgConnectError"), platform::MessageIcon::Warning); };
    const QUrl target(WebSite::aboutweb1() + QStringLiteral("/register.php"));
    // Questions and logs go to the program's own site, encrypted, and nowhere else.
    if (target.scheme() != u"https" || !WebSite::isOwnSite(target)) {
        Routines::WriteLog(QStringLiteral("Refused to send the contact form to ") + target.toString());
        fail();
        return;
    }
    ContactForm::Logs logs;
    if (chkDebug->isChecked()) {
        // An empty folder name would make QDir mean the current directory, so a log could be
        // looked for in the wrong place; it is treated as a failure.
        if (app.specialfolderdocuments.isEmpty()) return fail();
        logs = ContactForm::readLogs(QDir(app.specialfolderdocuments).filePath(QStringLiteral("stitchdebug.txt")),
                                     QDir(app.folder_appdata).filePath(QStringLiteral("Savedfiles.log")));
        // Unreadable logs stop the whole message rather than sending it without them, since the
        // user asked for them to be included.
        if (!logs.readable) return fail();
    }
    const QByteArray body = ContactForm::body(email, question, logs, QCoreApplication::applicationFilePath(),
                                              Routines::buildNumber());
    // One manager for the program's lifetime, owned by the application object and not by this
    // window. A transfer gives up after 30 seconds. Redirects are not followed, so the form goes
    // only to the address checked above; a redirect answer is outside 200 to 299 and is reported
    // as a failure.
    static QNetworkAccessManager* net = [] {
        auto* manager = new QNetworkAccessManager(qApp);
        manager->setTransferTimeout(30000);
        manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        return manager;
    }();
    QNetworkRequest request(target);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = net->post(request, body);
    // Thanks only once the site has taken the question; a closed window hears nothing.
    connect(reply, &QNetworkReply::finished, this, [reply, fail] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
            platform::showMessage(Strings::get("lThankyouemail"), platform::MessageIcon::Information);
        else
            fail();
    });
    // The reply belongs to the shared manager and would outlive the window, so the window's end
    // has to abort it.
    connect(this, &QObject::destroyed, reply, &QNetworkReply::abort);
}

// The button's caption is the state. "Update Available" shows the update page, "Download now.."
// starts the transfer, and anything else, such as text the running download sets, means cancel.
// Changing either literal breaks the sequence unless the matching setCaption calls change too.
void frmLaunch::btnUpdate_action() {
    try {
        const QString caption = btnUpdate->caption();
        const QString name = WebSite::updatepath();
        const QString folder = WebSite::aboutweb1() + QStringLiteral("/help/2020/latest/");
        const auto setCaption = [this](const QString& text) {
            btnUpdate->setCaption(text);
            btnUpdate->update();
        };
        if (caption == u"Update Available") {
            PagePanel1->setCurrentIndex(8);
            HTMLViewer1->setPlainText(name.isEmpty() ? Strings::get("msgUpdatePageNone")
                                                     : Strings::get("msgUpdatePage").arg(name));
            // A plain string comparison: an empty name sorts before "1" and keeps the old caption,
            // while a name that begins with a letter sorts after it and offers the download.
            if (name > u"1") setCaption(QStringLiteral("Download now.."));
            return;
        }
        if (caption == u"Download now..") {
            // Events are pumped during a transfer, so a second press can arrive while Perform is
            // still on the stack; this keeps it from starting another.
            if (d && d->isRunning()) return;
            // The name becomes a file on the Desktop: a bare name only, never a path out of it.
            if (!WebSite::isBareFileName(name) || updateSetup.folder.isEmpty()) {
                Routines::WriteLog(QStringLiteral("Refused an update file name: ") + name);
                platform::showMessage(Strings::get("msgDownloadError"), platform::MessageIcon::Warning);
                return;
            }
            const QString address = folder + name;
            HelpPages::open(QUrl(address));
            // Choices and pages are locked during the transfer, so no chart is opened from here in
            // the middle of it. The cancel branch at the end of this method unlocks them.
            btnOK->hide();
            PagePanel1->setEnabled(false);
            ChoicesList->setEnabled(false);
            d = std::make_unique<platform::DownloadCurl>();
            d->OptionURL = address;
            d->dest = QDir(updateSetup.folder).filePath(name);
            d->publicKey = updateSetup.publicKey;
            d->caFile = updateSetup.caFile;
            // Lets the download write its own text on the button. Once that differs from "Download
            // now..", a press leads to the cancel branch.
            d->but = setCaption;
            // Perform blocks this method, so the download needs this hook to keep the window
            // painting and to let a press on the button through.
            d->processEvents = [] { QCoreApplication::processEvents(); };
            d->accepted = [](const QString& file) {
                // Shown in its folder for the user to start; the program never runs it.
                HelpPages::openLocal(QFileInfo(file).absolutePath());
            };
            platform::DownloadCurl* running = d.get();
            const bool kept = running->Perform();
            // A false result with an empty failure text ends without a message; one with a text is
            // both logged and shown.
            if (!kept && !running->failure().isEmpty()) {
                Routines::WriteLog(QStringLiteral("The installer download failed: ") + running->failure());
                platform::showMessage(Strings::get("msgDownloadFailedBecause").arg(running->failure()),
                                      platform::MessageIcon::Warning);
            }
            if (kept) {
                setCaption(QStringLiteral("complete"));
                // Gives the button a chance to show "complete" before the quit hook ends the
                // program.
                QCoreApplication::processEvents();
                if (updateSetup.quit) updateSetup.quit();
            }
            return;
        }
        // Reached by a press during a transfer. It raises a flag and returns; the call to Perform
        // further down the stack has to notice it. The controls are unlocked straight away and the
        // caption goes back to offering the download.
        if (d) d->Cancel = true;
        btnOK->show();
        PagePanel1->setEnabled(true);
        ChoicesList->setEnabled(true);
        setCaption(QStringLiteral("Download now.."));
    } catch (const std::exception&) {
        Routines::WriteLog(QStringLiteral("error in update button"));
    }
}

// Puts a widget at design coordinates and records them for resizeEvent. Coordinates are in the
// window; origin turns them into the parent's: Samples at 200, 56 with origin 200, 56 sits at 0, 0
// in its page. The anchor letters L, T, R and B name the edges whose distance is kept.
void frmLaunch::place(QWidget* w, QWidget* parent, QPoint origin, int x, int y, int width, int height,
                      const char* anchors, const char* name) {
    if (name) w->setObjectName(QString::fromLatin1(name));
    const QString a = QString::fromLatin1(anchors);
    // Also moves the widget to its final parent, which resets its position, so this has to come
    // before setGeometry.
    w->setParent(parent);
    w->setGeometry(x - origin.x(), y - origin.y(), width, height);
    anchored.push_back({w, QRect(x, y, width, height), origin, a.contains(u'L'), a.contains(u'T'),
                        a.contains(u'R'), a.contains(u'B')});
}

// Recomputes geometry from the design rectangle, not from the current one, so repeated resizing
// adds up no error. At a width of 751, dx is 100: btnOK, anchored right, moves from 489 to 589,
// while PagePanel1, anchored on both sides, widens from 451 to 551. Page children use the same dx
// and dy, since the page stack grows by just that much.
void frmLaunch::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int dx = width() - kDesignWidth;
    const int dy = height() - kDesignHeight;
    for (const Anchored& a : anchored) {
        QRect r = a.design.translated(-a.origin);
        // Both edges stretch the widget, the right edge alone shifts it, and otherwise it stays
        // put. The vertical pair below follows the same rule.
        if (a.left && a.right) r.setWidth(r.width() + dx);
        else if (a.right) r.translate(dx, 0);
        if (a.top && a.bottom) r.setHeight(r.height() + dy);
        else if (a.bottom) r.translate(0, dy);
        a.widget->setGeometry(r);
    }
    update();
}

void frmLaunch::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The lists are filled at the first showing; the flag keeps a later showing from filling them
    // again.
    if (!opened) Event_Open();
    // The help page once a window, not at every return to the front.
    // After this window is on screen: a page shown while it is still being shown goes under it.
    if (!contextTold) {
        contextTold = true;
        // A zero timer fires once control is back in the event loop. With the window as its
        // context, the call is dropped if the window is gone by then.
        QTimer::singleShot(0, this, [this] { app.ShowContext(QStringLiteral("launch"), this); });
    }
    // The palette alone would not be enough everywhere, so the window is also told to fill its own
    // background.
    if (Theme::isMyDarkMode()) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::black);
        setPalette(pal);
        setAutoFillBackground(true);
    }
}

void frmLaunch::keyPressEvent(QKeyEvent* event) {
    // Escape closes with Result untouched; Return means nothing here.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

// Sets the captions that depend on version and language, rebuilds the choice rows, then fills the
// three file lists. The flag is raised first, so a showing that occurs while this runs does not
// start it again.
void frmLaunch::Event_Open() {
    opened = true;
    Textfield1->setText(Routines::gProgName());
    // Plain text: a calendar sign needs a colour emoji font most desktops lack.
    lblversion->setText(QStringLiteral("v") + QString::number(Routines::buildNumber()) + QStringLiteral("  ") +
                        frmSplash::versionStamp());
    if (Theme::isMyDarkMode()) lblversion->setStyleSheet(QStringLiteral("color: rgb(247,247,247)"));
    Label2->setText(QString::number(Routines::buildNumber()));
    btnQuit->hide();
    // The update check of start-up found a newer release: the button takes the version's place.
    if (!WebSite::updatepath().isEmpty()) {
        lblversion->hide();
        btnUpdate->show();
    }

    ChoicesList->clear();
    // The order here fixes the row numbers used by kChoiceIcons, the page stack,
    // ChoicesList_Change and DoAction. Moving or inserting a row means changing those as well.
    const QStringList rows = {
        choiceCaption(Strings::get("mFileNew")),
        Strings::get("tConvertImage"),
        Strings::get("mFileOutPutTunisian2"),
        choiceCaption(Strings::get("mFileOpenRecent")),
        [] {
            QString text = Strings::get("SampleCharts");
            // The caption is shared with a menu-style text; its first run of three dots is cut
            // out, and a text without dots passes unchanged.
            const int dots = text.indexOf(QStringLiteral("..."));
            if (dots >= 0) text.remove(dots, 3);
            return text;
        }(),
        templatesCaption(Strings::get("lTemplate")),
        QStringLiteral("Quick Start (Eng)"),
        Strings::get("mContact"),
    };
    for (int i = 0; i < rows.size(); ++i) {
        auto* item = new QListWidgetItem(rows.at(i), ChoicesList);
        item->setData(ThumbRole, launchPicture(QString::fromLatin1(kChoiceIcons[i])));
    }
    ChoicesList->setFrameShape(Theme::isMyDarkMode() ? QFrame::NoFrame : QFrame::StyledPanel);
    ChoicesList->setCurrentRow(0);
    // Sets page and button caption even if setCurrentRow raised no signal. The method derives
    // everything from the current row, so running it twice gives the same result.
    ChoicesList_Change();

    fillSamples();
    fillTemplates();
    fillRecents();
}

void frmLaunch::fillSamples() {
    Samples->clear();
    const QDir folder(app.folder_samples);
    const QStringList names = chartFileNames(app.folder_samples, true);
    QStringList paths;
    for (const QString& name : names)
        paths << folder.filePath(name);
    // The pictures are matched to the names by position, so the paths must stay in the same order
    // as names. An item keeps just the file name; DoAction joins it to the samples folder again.
    const std::vector<QImage> thumbs = Launch::chartThumbnails(paths);
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QListWidgetItem(names.at(i), Samples);
        item->setData(ThumbRole, thumbs[size_t(i)]);
    }
}

// Fills one list with two sorts of row: chart files, which carry a path, and entries from
// templates.xml, which carry an index. newFromTemplate tells them apart by those roles. Rows are
// appended, so it counts on finding the list empty.
void frmLaunch::fillTemplates() {
    const QString folder = app.folder_templates;
    const QStringList names = chartFileNames(folder, false);
    QStringList paths;
    for (const QString& name : names)
        paths << QDir(folder).filePath(name);
    const std::vector<QImage> thumbs = Launch::chartThumbnails(paths);
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QListWidgetItem(names.at(i), Templates);
        item->setData(PathRole, paths.at(i));
        item->setData(ThumbRole, thumbs[size_t(i)]);
    }
    if (folder.isEmpty()) return;
    templates = Launch::readTemplatesXml(QDir(folder).filePath(QStringLiteral("templates.xml")));
    for (int i = 0; i < int(templates.size()); ++i) {
        auto* item = new QListWidgetItem(templates[size_t(i)].description, Templates);
        // Holds the position in templates, so that vector must not be reordered or refilled while
        // these rows are shown.
        item->setData(TemplateRole, i);
        item->setData(ThumbRole, Launch::templatePreview(templates[size_t(i)], folder, 38));
    }
}

// Rows keep the full path in PathRole, because the text shown need not be the path. Opening and
// deleting a recent file both go by that role.
void frmLaunch::fillRecents() {
    recentslist->clear();
    const std::vector<Launch::RecentRow> rows = Launch::recentRows(app.recentfiles);
    QStringList paths;
    for (const Launch::RecentRow& row : rows)
        paths << row.path;
    const std::vector<QImage> thumbs = Launch::chartThumbnails(paths);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* item = new QListWidgetItem(rows[i].text, recentslist);
        item->setData(PathRole, rows[i].path);
        item->setData(SortRole, rows[i].sortKey);
        item->setData(ThumbRole, thumbs[i]);
    }
}

// Row 2 borrows page 6, the viewer that row 6 uses too, so the viewer's source is set anew
// whenever either row is chosen. The caption is kept in btnOKCaption for undoBusy to restore.
void frmLaunch::ChoicesList_Change() {
    const int row = ChoicesList->currentRow();
    PagePanel1->setCurrentIndex(row == 2 ? 6 : row);
    if (row == 6) contexty->setSource(QUrl::fromLocalFile(contextPage(app, QStringLiteral("01.html"))));
    // The crochet demonstration is kept among the program's own help pages.
    if (row == 2) contexty->setSource(QUrl::fromLocalFile(contextPage(app, QStringLiteral("crochet.html"))));
    switch (row) {
    case 3:
    case 4: btnOKCaption = choiceCaption(Strings::get("mFileOpen")); break;
    case 2: btnOKCaption = Strings::get("lBrowse"); break;
    case 0:
    case 1:
    case 5:
    case 6: btnOKCaption = QStringLiteral("OK"); break;
    case 7: btnOKCaption = QStringLiteral("Email"); break;
    default: break;
    }
    // While ShowBusy has hidden the caption, the new text is only remembered; undoBusy puts it on
    // the button later.
    if (!btnOKCaption.isEmpty() && btnOK->CaptionVisible) btnOK->setCaption(btnOKCaption);
    btnOK->update();
}

// Opening a chart blocks the event loop, so the button is repainted at once and pending events are
// run before the work starts. Without that the wait picture would not appear in time.
void frmLaunch::ShowBusy() {
    const QImage waiting = launchPicture(QStringLiteral("a_waiting"));
    btnOK->setIcon(waiting);
    btnOK->setDarkIcon(waiting);
    btnOK->CaptionVisible = false;
    btnOK->IsPushed = true;
    btnOK->setCaption(QString());
    btnOK->repaint();
    QCoreApplication::processEvents();
}

// Reverses ShowBusy. DoAction calls it after an exception, when the window stays open and the
// button must work again. It is harmless if ShowBusy had not run.
void frmLaunch::undoBusy() {
    btnOK->setIcon(QImage());
    btnOK->setDarkIcon(QImage());
    btnOK->CaptionVisible = true;
    btnOK->IsPushed = false;
    btnOK->setCaption(btnOKCaption);
    btnOK->update();
}

// Result is set before done(), because done() ends the dialog. -1 stands for a chart already
// opened here; a new chart passes 5 for default settings or 1 for choosing the size.
void frmLaunch::closeWith(int result) {
    Result = result;
    done(QDialog::Accepted);
}

// Removes the blank window made for a chart that then failed to load. A slot of -1, which means
// none was free, or an empty slot is accepted and does nothing, so callers need not check first.
void frmLaunch::dropFailedWindow(int slot) {
    if (slot < 0 || slot >= Kestrova::kMaxCharts) return;
    DesignWindow* win = app.charts[slot];
    if (!win) return;
    // Freed here rather than through WindowClosing: losing this blank window must not read as
    // the last chart closing, which ends the program.
    app.charts[slot] = nullptr;
    if (app.iActiveDoc == slot) {
        // Looks for the lowest occupied slot to make active: with 0 and 2 open and 2 failing, it
        // is 0. If none is left it stays -1, meaning no active chart.
        int next = -1;
        for (int i = 0; i < Kestrova::kMaxCharts && next < 0; ++i)
            if (app.charts[i]) next = i;
        app.ChangeActiveDoc(next);
    }
    win->hide();
    // Deleted from the event loop rather than on the spot, so events still queued for the window
    // do not meet a freed object.
    win->deleteLater();
}

// Opens an existing chart file in a new window and closes this one. An empty path or a missing
// file returns silently. Later failures throw, so it has to run inside DoAction's try block, which
// restores the button and tells the user.
void frmLaunch::openChartFile(const QString& path, const QString& name) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    ShowBusy();
    // Creates a 100 by 100 chart as a stand-by window for LoadDoc to load the file into; that is
    // why a failed load has a window to remove.
    const int slot = app.CreateNewDoc(100, 100, 14, false, false, false, false, false);
    if (slot < 0) throw std::runtime_error("no free chart window");
    // A motif on the recent list opens as File > Open Recent opens it.
    const bool motif = FileTypes::kindOf(path) == FileTypes::DocumentKind::Motif;
    if (!app.LoadDoc(path, slot, name, motif, true)) {
        dropFailedWindow(slot);
        throw std::runtime_error("chart not loaded");
    }
    if (DesignWindow* win = app.charts[slot]) {
        win->show();
        // Changes kept when the program last ended without asking, as every other way in offers them.
        if (win->bSavedAlready) RecoveryCopies::offerCopyOf(*win, QFileInfo(path).absoluteFilePath());
    }
    closeWith(-1);
}

// Opens the bundled sample used as the crochet demonstration. It reports failure itself instead of
// throwing, and it needs no undoBusy, as it does not change the button.
void frmLaunch::crochetExample() {
    const int slot = app.CreateNewDoc(100, 100, 14, true, false, false, false, false);
    const QString path = QDir(app.folder_samples).filePath(QStringLiteral("Cockerel.chart"));
    // The test for a free slot comes first, so LoadDoc is not called with -1; dropFailedWindow
    // accepts that value.
    if (slot < 0 || !app.LoadDoc(path, slot, QStringLiteral("C2C example"), false, true)) {
        dropFailedWindow(slot);
        platform::showMessage(QStringLiteral("Something went wrong. Recovering.."));
        return;
    }
    closeWith(-1);
}

// Runs the wizard or the advanced import, whichever radio button is set. Their outcome is not
// passed back, so the loop below looks at the chart slots instead.
void frmLaunch::convertImage() {
    if (chkWizard->isChecked()) {
        frmImportWiz wizard;
        ContextHelp::keepOver(wizard);
        platform::dialogs().runDialog(wizard);
    } else {
        doImport(app);
    }
    // Closes the window as soon as a chart window exists; a chart that was open before the import
    // counts as well. With none, as after a cancelled first import, the user stays here to choose
    // again.
    for (int i = 0; i < Kestrova::kMaxCharts; ++i)
        if (app.charts[i]) {
            done(QDialog::Accepted);
            return;
        }
}

// The row the user picked: a list that took the focus has a current row that nobody picked.
QListWidgetItem* frmLaunch::pickedItem(const QListWidget* list) {
    QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

// Makes an untitled chart from the picked template, in one of two ways. A file template is loaded
// and cut loose from its file; an entry from templates.xml gives a blank chart of computed size
// with an outline or a picture beneath. With nothing picked it returns quietly.
void frmLaunch::newFromTemplate() {
    QListWidgetItem* item = pickedItem(Templates);
    if (!item) return;
    const QString folder = app.folder_templates;
    if (!item->data(PathRole).toString().isEmpty()) {
        const QString path = QDir(folder).filePath(item->text());
        if (!QFileInfo(path).isFile()) return;
        ShowBusy();
        const int slot = app.CreateNewDoc(100, 100, 14, true, false, false, false, false);
        if (slot < 0) throw std::runtime_error("no free chart window");
        // Not a recent file: reopening it from there and saving would overwrite the template.
        if (!app.LoadDoc(path, slot, Strings::get("lUntitled"), false, false)) {
            dropFailedWindow(slot);
            throw std::runtime_error("template not loaded");
        }
        DesignWindow* win = app.charts[slot];
        // The loaded window still carries the template's identity. Title, original name, saved
        // flag and window path are reset so that the chart counts as new and unsaved.
        win->ChartTitle = Strings::get("lUntitled");
        win->m_originalname.clear();
        win->bSavedAlready = false;
        win->setWindowFilePath(QString());
        win->setWindowTitle(Strings::get("lUntitled"));
        closeWith(-1);
        return;
    }
    const QVariant which = item->data(TemplateRole);
    if (!which.isValid()) return;
    const int index = which.toInt();
    // Guards against an index that no longer fits the vector before it is used as a subscript.
    if (index < 0 || index >= int(templates.size())) return;
    const Launch::TemplateEntry& entry = templates[size_t(index)];
    const double count = popTempHPI->currentText().toDouble();
    // Turns the entry's size into cells at the stitch count chosen in the box.
    const int width = Launch::templateCells(entry.width, count);
    const int height = Launch::templateCells(entry.height, count);
    // Checked before a chart window is created, so there is none to clean up when this throws.
    if (width < 1 || height < 1) throw std::runtime_error("template size below one cell");
    const int slot = app.CreateNewDoc(width, height, int(count), true, false, false, false, false);
    if (slot < 0) throw std::runtime_error("no free chart window");
    DesignWindow* win = app.charts[slot];
    win->ChartTitle = Strings::get("lUntitled");
    win->m_originalname.clear();
    const Launch::TemplateShape shape = Launch::templateShape(entry.background);
    // Rect and Oval become an aperture with the entry's border; CreateAperture takes type and
    // border from the window, so both are set before the call. For other shapes the background is
    // treated as a picture, and one that cannot be found or read leaves a plain chart.
    if (shape == Launch::TemplateShape::Rect || shape == Launch::TemplateShape::Oval) {
        win->ApertureType = shape == Launch::TemplateShape::Rect ? QStringLiteral("Rect") : QStringLiteral("Oval");
        win->ApertureBorder = int(entry.border);
        CreateAperture(*win);
    } else {
        win->ApertureBorder = 0;
        win->ApertureType = QStringLiteral("None");
        const QString picture = Launch::templatePicturePath(folder, entry.background);
        if (!picture.isEmpty()) {
            QImage background(picture);
            if (!background.isNull()) win->OnionPic = background;
        }
    }
    // The outline or picture lies under the grid from the first paint on.
    win->DrawOffSCreen(false);
    win->Redraw(false, false);
    closeWith(-1);
}

void frmLaunch::BevelButton2_action() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printDialog"));
    if (platform::dialogs().runDialog(dialog) != QDialog::Accepted) return;
    // Prints the page the viewer holds at this moment, which is the crochet page on row 2 and the
    // guide on row 6.
    contexty->document()->print(&printer);
}

// Carries out the current choice, for the button as well as for double-clicks. The methods it
// calls may throw; the handler below logs the reason, gives the button back its caption and shows
// a message, and the window remains open.
void frmLaunch::DoAction() {
    const int row = ChoicesList->currentRow();
    // The rows up to Templates make or open a chart: the same four slots as the File menu's.
    if (row >= 0 && row <= 5 && !app.canOpenAnotherChart(true)) return;
    try {
        switch (row) {
        case 0:
            ShowBusy();
            // No chart is made here: Result tells the code that ran the window which kind of new
            // chart was asked for.
            closeWith(chkDefSettings->isChecked() ? 5 : 1);
            return;
        case 1: convertImage(); return;
        case 2: crochetExample(); return;
        case 3: {
            QListWidgetItem* item = pickedItem(recentslist);
            if (!item) return;
            const QString path = item->data(PathRole).toString();
            openChartFile(path, QFileInfo(path).fileName());
            return;
        }
        case 4: {
            QListWidgetItem* item = pickedItem(Samples);
            if (!item || app.folder_samples.isEmpty()) return;
            // The path is put together from the samples folder and the row's text, which
            // fillSamples set to the bare file name.
            openChartFile(QDir(app.folder_samples).filePath(item->text()), item->text());
            return;
        }
        case 5: newFromTemplate(); return;
        case 6:
            // Opens the help page and leaves this window open, as there is no call to closeWith.
            Result = 4;
            HelpPages::open(HelpPages::pageOf(QStringLiteral("Help")));
            return;
        case 7: sendContact(); return;
        default: return;
        }
    } catch (const std::exception& e) {
        Routines::WriteLog(QStringLiteral("Exception in frmLaunch.DoAction ") + QString::fromUtf8(e.what()));
        // The exception may have come after ShowBusy, which hid the caption and left the button
        // pushed.
        undoBusy();
        platform::showMessage(QStringLiteral("problem"));
    }
}

// Catches presses on the trash picture before the list sees them. The strip is 30 pixels wide, a
// little more than the picture needs: in a viewport of 450 it begins at x = 420. A press below the
// last row gives row -1 and passes through.
bool frmLaunch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == recentslist->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const int row = recentslist->row(recentslist->itemAt(at));
        if (row >= 0 && at.x() >= recentslist->viewport()->width() - 30) {
            // The list does not get this press, so the row is made current here; the user then
            // sees which file the question is about.
            recentslist->setCurrentRow(row);
            recentslist_CellClick(row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLaunch::recentslist_CellClick(int row) {
    QListWidgetItem* item = recentslist->item(row);
    if (!item) return;
    const QString path = item->data(PathRole).toString();
    // Asks first, naming the file. Any answer but yes leaves both file and row alone.
    if (!Routines::ChooseYN(Strings::get("tDeleteFile") + u' ' + QFileInfo(path).fileName() + u'?')) return;
    // To the trash, so a slip of the mouse can be undone; a failure keeps the row and says so.
    if (!QFile::moveToTrash(path)) {
        platform::showMessage(Strings::get("msgLaunchTrashFailed").arg(QFileInfo(path).fileName()),
                              platform::MessageIcon::Warning);
        return;
    }
    // takeItem hands the item over to the caller, so it has to be deleted here. The row goes only
    // after the file has been moved.
    delete recentslist->takeItem(row);
}
