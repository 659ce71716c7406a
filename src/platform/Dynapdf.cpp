#include "platform/Dynapdf.h"

#include "platform/FileReplace.h"
#include "platform/PdfPageCopier.h"
#include "platform/VectorShapes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTransform>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// A file copied in is read whole into memory; past these it is refused.
constexpr qint64 kMaxImportBytes = 256LL * 1024 * 1024;
constexpr size_t kMaxImportPages = 10000;
// Warnings of one damaged file beyond this many are counted, not reported one by one.
constexpr size_t kMaxWarningReports = 10;
// What the scaled cell pictures of the page pictures may hold before they are made afresh.
constexpr qint64 kMaxShrunkBytes = 16LL * 1024 * 1024;
// Text outlines are made at this size and scaled: fine enough that nothing is lost to rounding.
constexpr int kOutlinePixels = 1000;

// x times a / 255 on each of the four bytes at once, rounded as Qt's raster blending rounds.
inline quint32 byteMul(quint32 x, quint32 a) {
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

} // namespace

// The premultiplied source over an opaque picture at a whole pixel, without scaling: what
// QPainter::drawImage does there, pixel for pixel.
static void blendOnto(QImage& target, QPoint at, const QImage& source) {
    const QRect area = QRect(at, source.size()) & target.rect();
    if (area.isEmpty()) return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* to = reinterpret_cast<quint32*>(target.scanLine(y)) + area.left();
        const auto* from = reinterpret_cast<const quint32*>(source.constScanLine(y - at.y())) + (area.left() - at.x());
        for (int x = 0; x < area.width(); ++x) {
            const quint32 s = from[x];
            if (s >= 0xff000000u)
                to[x] = s;
            else if (s != 0)
                to[x] = s + byteMul(to[x], 255 - (s >> 24));
        }
    }
}

namespace {

QSizeF formatSize(int code) {
    switch (code) {
    case Dynapdf::pfDIN_A3:
        return QPageSize(QPageSize::A3).size(QPageSize::Point);
    case Dynapdf::pfDIN_A5:
        return QPageSize(QPageSize::A5).size(QPageSize::Point);
    case Dynapdf::pfUS_Letter:
        return QPageSize(QPageSize::Letter).size(QPageSize::Point);
    default:
        return QPageSize(QPageSize::A4).size(QPageSize::Point);
    }
}

// The page's size on paper: width and height as set, swapped when turned.
struct PageSetup {
    QSizeF size{595, 842};
    bool landscape = false;
    QSizeF shown() const { return landscape ? size.transposed() : size; }
};

QPageLayout layoutOf(const PageSetup& s) {
    QSizeF portrait = s.size;
    bool landscape = s.landscape;
    // QPageSize keeps sizes upright: a wide size is a turned upright one.
    if (portrait.width() > portrait.height()) {
        portrait = portrait.transposed();
        landscape = !landscape;
    }
    const QPageSize size(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Point);
}

Qt::Alignment alignmentOf(Dynapdf::TextAlign a) {
    switch (a) {
    case Dynapdf::taCenter:
        return Qt::AlignHCenter;
    case Dynapdf::taRight:
        return Qt::AlignRight;
    case Dynapdf::taJustify:
        return Qt::AlignJustify;
    case Dynapdf::taLeft:
        break;
    }
    return Qt::AlignLeft;
}

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// The reader names the file at the head of most of its messages; a report names it once.
QString aboutFile(const QString& path, const std::string& text) {
    const QString said = QString::fromLocal8Bit(text.c_str());
    const QString named = QFile::decodeName(nativePath(path));
    return said.startsWith(named) ? said : path + QStringLiteral(": ") + said;
}

// The working file the writer draws the pages into, in the temporary folder and removed with the
// document. Buffered and written here rather than by a QFile, which after a failed write reports
// the reason of some later one ("Unknown error"): the first failure's errno is the cause. Once a
// write failed, the rest is dropped.
class WorkingFile : public QIODevice {
public:
    ~WorkingFile() override {
        if (fd >= 0) ::close(fd);
        if (!name.isEmpty()) ::unlink(name.constData());
    }
    bool create(const QString& folder) {
        QByteArray path = nativePath(folder + QStringLiteral("/kestrova-pdf-XXXXXX.pdf"));
        fd = ::mkostemps(path.data(), 4, O_CLOEXEC);
        if (fd < 0) {
            mError = errno;
            return false;
        }
        name = path;
        return open(QIODevice::WriteOnly);
    }
    QString fileName() const { return QFile::decodeName(name); }
    int error() const { return mError; }
    // Everything written so far handed to the system; false once a write failed.
    bool flushAll() {
        const char* at = buffer.constData();
        qsizetype left = mError == 0 ? buffer.size() : 0;
        while (left > 0) {
            const ssize_t n = ::write(fd, at, size_t(left));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                mError = n < 0 ? errno : EIO;
                break;
            }
            at += n;
            left -= n;
        }
        buffer.clear();
        return mError == 0;
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (mError == 0) {
            buffer.append(data, size);
            if (buffer.size() >= kBuffer) flushAll();
        }
        return size;
    }

private:
    static constexpr qsizetype kBuffer = 16 * 1024;
    int fd = -1;
    QByteArray name;
    QByteArray buffer;
    int mError = 0;
};

} // namespace

struct Dynapdf::State {
    // A page of the finished document: one the writer made (import < 0, its ordinal in index; -2
    // while it is the open page), or page index of import number import.
    struct PageEntry {
        int import = -1;
        int index = 0;
    };
    // What SaveGraphicState keeps beside the painter's own state.
    struct Graphics {
        QColor fill = Qt::black;
        QColor stroke = Qt::black;
        double lineWidth = 1;
        Dynapdf::LineCap cap = Dynapdf::lcButt;
        QList<double> dash;
        double dashPhase = 0;
    };

    QString path;
    bool open = false;
    std::unique_ptr<WorkingFile> file;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    int writerPages = 0;
    std::vector<PageEntry> pages;
    std::vector<std::shared_ptr<pdfcopy::SourceFile>> imports;
    QHash<int, QString> info;

    PageSetup next; // pages appended from now on
    PageSetup page; // the open page
    bool pageOpen = false;
    bool pageBegun = false;
    // A write failed or a report's handler stopped the document: nothing more is drawn, reported
    // or written.
    bool failed = false;

    Graphics g;
    std::vector<Graphics> saved;
    QPainterPath path2;
    QFont font;
    double fontSize = 12;
    QString fontFamily;
    struct FontChoice {
        QString family; // the one written
        QFont font;
        std::shared_ptr<QFontMetricsF> metrics;
        bool known = false;
    };
    QHash<QString, FontChoice> fonts;
    FontChoice fontChoice;
    // The last font asked for, as asked: another document resolves it for itself.
    QString fontAsked = QStringLiteral("Arial");
    int fontStyleAsked = 0;
    double fontSizeAsked = 12;
    Dynapdf::TextDrawMode textMode = Dynapdf::dmNormal;
    bool useTransparency = false;
    QColor transparent = Qt::white;
    QHash<QPair<qint64, QRgb>, QImage> keyed;
    int jpegQuality = 100;
    QHash<QPair<qint64, int>, QImage> photos; // by picture and quality, as JPEG gave them back
    // While drawPicture runs: pictures scaled to the pixels they cover there, by picture and size,
    // drawn without the painter's scaling. Kept from one picture to the next: the pictures of a
    // book's pages show the same cell pictures at the same few sizes, and scaling them afresh for
    // every page cost more than drawing the pages small.
    bool picturing = false;
    QHash<QPair<qint64, qint64>, QImage> shrunk;
    qint64 shrunkBytes = 0;
    QImage metrics; // a 72-dpi device for measuring when no writer exists
    // Pictures given to CodePicture, by number: coded on other threads, and the stand-in the
    // writer places for each; the own pages that hold stand-ins.
    struct Coded {
        QSize size;
        QImage original; // until it is coded
        QFuture<pdfcopy::CodedPicture> picture;
        // Coded on the side: picture is its coding, maybe not yet begun (then not valid).
        bool coding = false;
        QImage standIn;
    };
    std::vector<Coded> coded;
    size_t codedSwept = 0; // those before have given up their originals
    std::vector<int> codedPages;

    PageSetup& toChange() { return pageOpen && !pageBegun ? page : next; }

    int openEntry() const {
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i].import == -2) return static_cast<int>(i);
        return -1;
    }
};

Dynapdf::Dynapdf() : d(std::make_unique<State>()) {
    d->metrics = QImage(1, 1, QImage::Format_RGB32);
    d->metrics.setDotsPerMeterX(2835); // 72 dpi
    d->metrics.setDotsPerMeterY(2835);
    SetFont(QStringLiteral("Arial"), 0, 12);
}

Dynapdf::~Dynapdf() {
    if (d->painter && d->painter->isActive()) d->painter->end();
}

void Dynapdf::report(int code, const QString& message, int type) {
    if (!Event_Error) {
        qWarning("PDF %d: %s", code, qUtf8Printable(message));
        return;
    }
    int answer = 0;
    try {
        answer = Event_Error(code, message, type);
    } catch (...) {
        // A handler's failure must not end the document.
    }
    if (answer != 0 && (type & kWarning) == 0) d->failed = true;
}

bool Dynapdf::failed() const {
    return d->failed;
}

// The first failed write is the cause; everything after it follows from it, so it is the one
// report, and the document is over.
void Dynapdf::fail(const QString& message) {
    if (d->failed) return;
    d->failed = true;
    report(errWrite, message, kFileError);
}

// The working file the pages are drawn into takes the writer's output as it comes; one write that
// failed (a full temporary folder, a file-size limit) leaves it useless.
bool Dynapdf::workingFileFailed() {
    if (d->failed) return true;
    if (!d->file || d->file->error() == 0) return false;
    fail(QStringLiteral("cannot write the PDF working file in %1: %2")
             .arg(QDir::toNativeSeparators(QFileInfo(d->file->fileName()).absolutePath()),
                  QString::fromLocal8Bit(std::strerror(d->file->error()))));
    return true;
}

bool Dynapdf::CreateNewPDF(const QString& path) {
    if (d->painter && d->painter->isActive()) d->painter->end();
    const PageSetup next = d->next;
    const QHash<int, QString> info = d->info;
    d = std::make_unique<State>();
    d->metrics = QImage(1, 1, QImage::Format_RGB32);
    d->metrics.setDotsPerMeterX(2835);
    d->metrics.setDotsPerMeterY(2835);
    d->next = next;
    d->info = info;
    // A temporary folder that does not exist has no path here, not the root folder's.
    const QString temp = QDir::tempPath();
    d->file = std::make_unique<WorkingFile>();
    if (temp.isEmpty() || !d->file->create(temp)) {
        const int error = temp.isEmpty() ? ENOENT : d->file->error();
        d->file.reset();
        fail(QStringLiteral("cannot make the PDF working file in %1: %2")
                 .arg(QDir::toNativeSeparators(temp.isEmpty() ? qEnvironmentVariable("TMPDIR") : temp),
                      QString::fromLocal8Bit(std::strerror(error))));
        return false;
    }
    d->writer = std::make_unique<QPdfWriter>(d->file.get());
    d->writer->setResolution(72);
    d->writer->setPageLayout(layoutOf(d->next));
    d->path = path;
    d->open = true;
    SetFont(QStringLiteral("Arial"), 0, 12);
    return true;
}

bool Dynapdf::isOpen() const {
    return d->open;
}

int Dynapdf::GetPageCount() const {
    return static_cast<int>(d->pages.size());
}

void Dynapdf::SetDocInfo(int key, const QString& text) {
    d->info.insert(key, text);
}

QString Dynapdf::docInfo(int key) const {
    return d->info.value(key);
}

bool Dynapdf::Append() {
    if (d->failed) return false;
    if (!d->open) {
        report(errNoDocument, QStringLiteral("Append: no document is open"), kPageError);
        return false;
    }
    if (d->pageOpen) EndPage();
    d->pages.push_back({-2, 0});
    d->page = d->next;
    d->pageOpen = true;
    d->pageBegun = false;
    d->g = State::Graphics();
    d->saved.clear();
    d->path2 = QPainterPath();
    return true;
}

bool Dynapdf::beginPage() {
    if (d->pageBegun) return true;
    if (workingFileFailed()) return false;
    d->writer->setPageLayout(layoutOf(d->page));
    if (!d->painter) {
        d->painter = std::make_unique<QPainter>();
        if (!d->painter->begin(d->writer.get())) {
            d->painter.reset();
            if (!workingFileFailed()) fail(QStringLiteral("cannot start drawing the PDF pages"));
            return false;
        }
    } else if (!d->writer->newPage()) {
        if (!workingFileFailed()) fail(QStringLiteral("cannot start a new PDF page"));
        return false;
    }
    if (workingFileFailed()) return false;
    d->painter->resetTransform();
    d->painter->setClipping(false);
    d->painter->setRenderHint(QPainter::Antialiasing, true);
    // Cell pictures are small and sharp: never JPEG.
    d->painter->setRenderHint(QPainter::LosslessImageRendering, true);
    const int entry = d->openEntry();
    if (entry >= 0) d->pages[static_cast<size_t>(entry)].index = d->writerPages;
    ++d->writerPages;
    d->pageBegun = true;
    return true;
}

bool Dynapdf::EndPage() {
    if (d->failed) {
        d->pageOpen = d->pageBegun = false;
        return false;
    }
    if (!d->pageOpen) {
        report(errPageState, QStringLiteral("EndPage: no page is open"), kPageError);
        return false;
    }
    // An empty page is still a page.
    if (!beginPage()) {
        const int entry = d->openEntry();
        if (entry >= 0) d->pages.erase(d->pages.begin() + entry);
        d->pageOpen = false;
        return false;
    }
    for (size_t i = 0; i < d->saved.size(); ++i)
        d->painter->restore();
    d->saved.clear();
    const int entry = d->openEntry();
    if (entry >= 0) d->pages[static_cast<size_t>(entry)].import = -1;
    d->pageOpen = false;
    d->pageBegun = false;
    return true;
}

bool Dynapdf::pageOpen() const {
    return d->pageOpen;
}

bool Dynapdf::DeletePage(int n) {
    if (n < 1 || n > GetPageCount()) {
        report(errPageState, QStringLiteral("DeletePage: there is no page %1").arg(n), kPageError);
        return false;
    }
    if (d->pages[static_cast<size_t>(n - 1)].import == -2) EndPage();
    d->pages.erase(d->pages.begin() + (n - 1));
    return true;
}

// Size changes reach the open page until something is drawn on it; then only later pages.
bool Dynapdf::SetPageFormat(int code) {
    d->toChange().size = formatSize(code);
    return true;
}

void Dynapdf::SetPageWidth(double points) {
    if (points > 0) d->toChange().size.setWidth(points);
}

void Dynapdf::SetPageHeight(double points) {
    if (points > 0) d->toChange().size.setHeight(points);
}

void Dynapdf::SetOrientationEx(int degrees) {
    d->toChange().landscape = ((degrees % 360 + 360) % 360) % 180 != 0;
}

double Dynapdf::GetPageWidth() const {
    return (d->pageOpen ? d->page : d->next).shown().width();
}

double Dynapdf::GetPageHeight() const {
    return (d->pageOpen ? d->page : d->next).shown().height();
}

int Dynapdf::ImportPDFFile(const QString& path, int targetPage) {
    if (d->failed) return 0;
    if (!d->open) {
        report(errNoDocument, QStringLiteral("ImportPDFFile: no document is open"), kImportError);
        return 0;
    }
    try {
        const QFileInfo fi(path);
        if (!fi.isFile()) throw std::runtime_error("the file does not exist");
        if (fi.size() > kMaxImportBytes) throw std::runtime_error("the file is too large");
        std::vector<std::string> warnings;
        auto file = pdfcopy::readFile(nativePath(path).toStdString(), kMaxImportPages, warnings);
        for (size_t i = 0; i < warnings.size() && i < kMaxWarningReports; ++i)
            report(errPdfWarning, aboutFile(path, warnings[i]), kImportError | kWarning);
        if (warnings.size() > kMaxWarningReports)
            report(errPdfWarning,
                   path + QStringLiteral(": %1 more warnings").arg(warnings.size() - kMaxWarningReports),
                   kImportError | kWarning);
        const int count = pdfcopy::pageCount(*file);
        const int importIndex = static_cast<int>(d->imports.size());
        d->imports.push_back(std::move(file));
        const int at = std::clamp(targetPage - 1, 0, GetPageCount());
        std::vector<State::PageEntry> added;
        for (int i = 0; i < count; ++i)
            added.push_back({importIndex, i});
        d->pages.insert(d->pages.begin() + at, added.begin(), added.end());
        return count;
    } catch (const std::exception& e) {
        report(errImport, aboutFile(path, e.what()), kImportError);
        return 0;
    }
}

bool Dynapdf::CloseFile() {
    if (!d->open && d->failed) {
        d->failed = false; // a document that could not be made: the next starts afresh
        return false;
    }
    if (!d->open) {
        report(errNoDocument, QStringLiteral("CloseFile: no document is open"), kFileError);
        return false;
    }
    if (d->pageOpen) EndPage();
    if (d->painter && d->painter->isActive()) d->painter->end();
    d->painter.reset();
    d->writer.reset(); // writes the working file's last objects
    if (!d->failed) d->file->flushAll();
    workingFileFailed();

    bool ok = false;
    if (!d->failed) {
        try {
            std::vector<pdfcopy::CodedPicture> coded;
            if (!d->codedPages.empty()) {
                coded.reserve(d->coded.size());
                for (auto& c : d->coded) {
                    if (c.coding) c.picture.waitForFinished();
                    coded.push_back(c.coding ? c.picture.takeResult() : pdfcopy::CodedPicture());
                }
            }
            std::vector<pdfcopy::PageRef> refs;
            for (const auto& entry : d->pages)
                refs.push_back(
                    {entry.import < 0 ? nullptr : d->imports[static_cast<size_t>(entry.import)].get(),
                     entry.index});
            const struct {
                int key;
                const char* name;
            } keys[] = {{diAuthor, "/Author"},     {diCreator, "/Creator"}, {diKeywords, "/Keywords"},
                        {diProducer, "/Producer"}, {diSubject, "/Subject"}, {diTitle, "/Title"}};
            std::vector<std::pair<std::string, std::string>> info;
            for (const auto& k : keys)
                if (d->info.contains(k.key)) info.emplace_back(k.name, d->info.value(k.key).toStdString());
            std::vector<std::string> pageErrors;
            const std::string own =
                d->writerPages > 0 ? nativePath(d->file->fileName()).toStdString() : std::string();
            // Streamed into the staging file beside the target: the old file stays until the new one
            // is whole and read back against what was written.
            const QString target = platform::resolveSaveTarget(d->path);
            int error = 0;
            platform::StagedFile staged;
            {
                platform::StagedWriter writer(target, true);
                if (writer.isOpen()) {
                    try {
                        pdfcopy::assemble(own, refs, info, pageErrors,
                                          [&writer](const char* data, std::size_t size) {
                                              return writer.append(data, static_cast<qsizetype>(size));
                                          },
                                          coded, d->codedPages);
                    } catch (const std::exception&) {
                        if (writer.error() == 0) throw; // not the file: the document itself failed
                    }
                }
                for (const std::string& e : pageErrors)
                    report(errImport,
                           QStringLiteral("a page could not be copied: ") + QString::fromLocal8Bit(e.c_str()),
                           kImportError);
                staged = writer.finish();
                if (staged.path.isEmpty()) error = staged.error;
            }
            if (staged.path.isEmpty() || !platform::replaceWithStaged(staged, target, &error)) {
                // The reason goes with the report: the user is shown it. The folder, not the file: the
                // file may be a hidden one of the caller's, which the user never chose.
                const QString why = error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                                               : QStringLiteral("the bytes read back differ");
                fail(QStringLiteral("cannot write the PDF file in %1: %2")
                         .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()), why));
            } else {
                ok = true;
            }
        } catch (const std::exception& e) {
            fail(QStringLiteral("cannot make the PDF file in %1: %2")
                     .arg(QDir::toNativeSeparators(QFileInfo(d->path).absolutePath()),
                          QString::fromLocal8Bit(e.what())));
        }
    }
    const PageSetup next = d->next;
    const QHash<int, QString> info = d->info;
    d = std::make_unique<State>();
    d->metrics = QImage(1, 1, QImage::Format_RGB32);
    d->metrics.setDotsPerMeterX(2835);
    d->metrics.setDotsPerMeterY(2835);
    d->next = next;
    d->info = info;
    SetFont(QStringLiteral("Arial"), 0, 12);
    return ok;
}

// ---- drawing ----

QPainter* Dynapdf::drawing(const char* what) {
    if (d->failed) return nullptr;
    if (!d->pageOpen) {
        report(errPageState, QString::fromLatin1(what) + QStringLiteral(": no page is open"), kPageError);
        return nullptr;
    }
    if (!beginPage()) return nullptr;
    return d->painter.get();
}

void Dynapdf::drawPicture(QImage& picture, QSizeF pageSize, const std::function<void()>& draw) {
    if (picture.isNull() || pageSize.isEmpty()) return;
    // Everything a drawing operation reads or changes, put back however draw ends.
    struct Restore {
        State& s;
        std::unique_ptr<QPainter> painter;
        bool pageOpen, pageBegun;
        State::Graphics g;
        std::vector<State::Graphics> saved;
        QPainterPath path;
        QFont font;
        double fontSize;
        QString fontFamily;
        State::FontChoice fontChoice;
        TextDrawMode textMode;
        bool useTransparency;
        QColor transparent;
        ~Restore() {
            if (s.painter && s.painter->isActive()) s.painter->end();
            s.painter = std::move(painter);
            s.pageOpen = pageOpen;
            s.pageBegun = pageBegun;
            s.g = g;
            s.saved = std::move(saved);
            s.path2 = path;
            s.font = font;
            s.fontSize = fontSize;
            s.fontFamily = fontFamily;
            s.fontChoice = fontChoice;
            s.textMode = textMode;
            s.useTransparency = useTransparency;
            s.transparent = transparent;
            s.picturing = false;
        }
    } restore{*d,           std::move(d->painter), d->pageOpen,  d->pageBegun,       d->g,
              d->saved,     d->path2,              d->font,      d->fontSize,        d->fontFamily,
              d->fontChoice, d->textMode,          d->useTransparency, d->transparent};
    // Points are pixels before the scale, as on the writer's 72-dpi pages.
    picture.setDotsPerMeterX(2835);
    picture.setDotsPerMeterY(2835);
    d->painter = std::make_unique<QPainter>();
    if (!d->painter->begin(&picture)) return;
    d->painter->setRenderHint(QPainter::Antialiasing, true);
    d->painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    d->painter->scale(picture.width() / pageSize.width(), picture.height() / pageSize.height());
    d->pageOpen = d->pageBegun = d->picturing = true;
    d->saved.clear();
    draw();
    for (size_t i = 0; i < d->saved.size(); ++i)
        d->painter->restore();
}

struct Dynapdf::DrawingState {
    State::Graphics g;
    QPainterPath path;
    QString font;
    int fontStyle = 0;
    double fontSize = 12;
    TextDrawMode textMode = dmNormal;
    bool useTransparency = false;
    QColor transparent;
    PageSetup page, next;
};

std::shared_ptr<const Dynapdf::DrawingState> Dynapdf::drawingState() const {
    auto s = std::make_shared<DrawingState>();
    s->g = d->g;
    s->path = d->path2;
    s->font = d->fontAsked;
    s->fontStyle = d->fontStyleAsked;
    s->fontSize = d->fontSizeAsked;
    s->textMode = d->textMode;
    s->useTransparency = d->useTransparency;
    s->transparent = d->transparent;
    s->page = d->page;
    s->next = d->next;
    return s;
}

void Dynapdf::setDrawingState(const DrawingState& s) {
    d->g = s.g;
    d->path2 = s.path;
    SetFont(s.font, s.fontStyle, s.fontSize);
    d->textMode = s.textMode;
    d->useTransparency = s.useTransparency;
    d->transparent = s.transparent;
    d->page = s.page;
    d->next = s.next;
}

QPainter* Dynapdf::painter() {
    if (!d->pageOpen || !beginPage()) return nullptr;
    return d->painter.get();
}

QPaintDevice* Dynapdf::device() {
    if (d->writer) return d->writer.get();
    return &d->metrics;
}

void Dynapdf::applyPen(QPainter& p) const {
    const auto& g = d->g;
    if (d->picturing) {
        // A line thinner than a pixel of the picture is drawn a pixel wide and as faint as it is
        // thin, its dashes by the share of the length they cover; one too faint to see is left
        // out. Stroking thousands of dashes a fraction of a pixel long, or blending thousands of
        // faint lines, costs seconds a book and shows nothing.
        const double scale = std::sqrt(std::abs(p.transform().determinant()));
        const double shown = g.lineWidth * scale;
        if (shown < 1) {
            double cover = shown;
            if (!g.dash.isEmpty()) {
                double on = 0, all = 0;
                for (qsizetype i = 0; i < g.dash.size(); ++i) {
                    all += std::max(g.dash[i], 0.0);
                    if (i % 2 == 0) on += std::max(g.dash[i], 0.0);
                }
                // An odd list repeats with dashes and gaps swapped: half of it is drawn.
                if (g.dash.size() % 2) on = all / 2;
                if (all > 0) cover *= on / all;
            }
            QColor faint = g.stroke;
            faint.setAlphaF(float(faint.alphaF() * cover));
            if (faint.alphaF() < 0.1f) {
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::NoBrush);
                return;
            }
            QPen pen(faint, 0); // one pixel whatever the scale
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            return;
        }
    }
    QPen pen(g.stroke, g.lineWidth);
    pen.setCapStyle(g.cap == lcRound ? Qt::RoundCap : g.cap == lcSquare ? Qt::SquareCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (!g.dash.isEmpty()) {
        // QPen measures dashes in line widths; the document takes points.
        const double unit = g.lineWidth > 0 ? g.lineWidth : 1.0;
        QList<qreal> pattern;
        for (double v : g.dash)
            pattern.append(std::max(v, 0.0) / unit);
        if (pattern.size() % 2) pattern += pattern;
        pen.setDashPattern(pattern);
        pen.setDashOffset(g.dashPhase / unit);
    }
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

void Dynapdf::applyBrush(QPainter& p) const {
    p.setPen(Qt::NoPen);
    p.setBrush(d->g.fill);
}

// A colour the document refuses leaves the current ones and is reported as the operation's.
bool Dynapdf::acceptColour(const QColor& colour, const char* operation) {
    if (colour.isValid()) return true;
    report(errValue, QString::fromLatin1(operation) + QStringLiteral(": not a colour"), 0);
    return false;
}
bool Dynapdf::SetColors(const QColor& colour) {
    if (!acceptColour(colour, "SetColors")) return false;
    d->g.fill = d->g.stroke = colour.rgb(); // alpha dropped
    return true;
}
bool Dynapdf::SetFillColor(const QColor& colour) {
    if (!acceptColour(colour, "SetFillColor")) return false;
    d->g.fill = colour.rgb();
    return true;
}
bool Dynapdf::SetStrokeColor(const QColor& colour) {
    if (!acceptColour(colour, "SetStrokeColor")) return false;
    d->g.stroke = colour.rgb();
    return true;
}
void Dynapdf::SetLineWidth(double points) {
    d->g.lineWidth = std::max(points, 0.0);
}
double Dynapdf::GetLineWidth() const {
    return d->g.lineWidth;
}
void Dynapdf::SetLineCapStyle(LineCap cap) {
    d->g.cap = cap;
}
void Dynapdf::SetLineDashPattern(const QList<double>& dashes, double phase) {
    d->g.dash = dashes;
    d->g.dashPhase = phase;
    // All zero is no dash at all.
    if (std::all_of(dashes.begin(), dashes.end(), [](double v) { return v <= 0; })) d->g.dash.clear();
}
void Dynapdf::ResetLineDashPattern() {
    d->g.dash.clear();
    d->g.dashPhase = 0;
}

void Dynapdf::MoveTo(double x, double y) {
    d->path2.moveTo(x, y);
}
void Dynapdf::LineTo(double x, double y) {
    d->path2.lineTo(x, y);
}

void Dynapdf::finishPath(PathMode mode) {
    QPainterPath path = d->path2;
    d->path2 = QPainterPath();
    QPainter* p = drawing("path");
    if (!p || mode == pmNone) return;
    path.setFillRule(Qt::WindingFill);
    if (mode == pmFill || mode == pmFillStroke) {
        applyBrush(*p);
        p->drawPath(path);
    }
    if (mode == pmStroke || mode == pmFillStroke) {
        applyPen(*p);
        // A picture's grid is thousands of single lines, which the painter draws far faster as
        // lines than as paths.
        if (d->picturing && path.elementCount() == 2 && path.elementAt(1).isLineTo())
            p->drawLine(QPointF(path.elementAt(0)), QPointF(path.elementAt(1)));
        else
            p->drawPath(path);
    }
}

void Dynapdf::StrokePath() {
    finishPath(pmStroke);
}

void Dynapdf::ClosePath(PathMode mode) {
    d->path2.closeSubpath();
    finishPath(mode);
}

void Dynapdf::Rectangle(double x, double y, double w, double h, PathMode mode) {
    d->path2 = QPainterPath();
    d->path2.addRect(QRectF(x, y, w, h));
    finishPath(mode);
}

void Dynapdf::RoundRectEx(double x, double y, double w, double h, double rx, double ry, PathMode mode) {
    d->path2 = QPainterPath();
    d->path2.addRoundedRect(QRectF(x, y, w, h), rx, ry);
    finishPath(mode);
}

void Dynapdf::Ellipse(double x, double y, double w, double h, PathMode mode) {
    d->path2 = QPainterPath();
    d->path2.addEllipse(QRectF(x, y, w, h));
    finishPath(mode);
}

void Dynapdf::DrawCircle(double cx, double cy, double radius, PathMode mode) {
    d->path2 = QPainterPath();
    d->path2.addEllipse(QPointF(cx, cy), radius, radius);
    finishPath(mode);
}

void Dynapdf::Triangle(double x1, double y1, double x2, double y2, double x3, double y3, PathMode mode) {
    d->path2 = QPainterPath();
    d->path2.moveTo(x1, y1);
    d->path2.lineTo(x2, y2);
    d->path2.lineTo(x3, y3);
    d->path2.closeSubpath();
    finishPath(mode);
}

void Dynapdf::SaveGraphicState() {
    QPainter* p = drawing("SaveGraphicState");
    if (!p) return;
    p->save();
    d->saved.push_back(d->g);
}

void Dynapdf::RestoreGraphicState() {
    QPainter* p = drawing("RestoreGraphicState");
    if (!p) return;
    if (d->saved.empty()) {
        report(errPageState, QStringLiteral("RestoreGraphicState without a saved state"),
               kPageError | kWarning);
        return;
    }
    p->restore();
    d->g = d->saved.back();
    d->saved.pop_back();
}

void Dynapdf::TranslateCoords(double x, double y) {
    if (QPainter* p = drawing("TranslateCoords")) p->translate(x, y);
}

void Dynapdf::ScaleCoords(double sx, double sy) {
    if (QPainter* p = drawing("ScaleCoords")) p->scale(sx, sy);
}

void Dynapdf::RotateCoords(double degrees, double originX, double originY) {
    if (QPainter* p = drawing("RotateCoords")) {
        p->translate(originX, originY);
        p->rotate(-degrees); // y runs down the page: a turn against the clock is negative
        p->translate(-originX, -originY);
    }
}

// ---- text ----

QString Dynapdf::fontFamilyFor(const QString& requested) {
    if (requested.compare(QStringLiteral("Courier"), Qt::CaseInsensitive) == 0 ||
        requested.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans Mono");
    return requested;
}

bool Dynapdf::SetFont(const QString& family, int style, double size) {
    // Symbols select their font once a cell, switching between two fonts: each selection made
    // once is kept.
    const QString key = family + u'\x1f' + QString::number(style) + u'\x1f' + QString::number(size, 'g', 17);
    auto it = d->fonts.constFind(key);
    if (it == d->fonts.constEnd()) {
        State::FontChoice c;
        c.family = fontFamilyFor(family);
        QFont f(c.family);
        f.setPointSizeF(size > 0 ? size : 0.5);
        f.setWeight((style >> 20) >= 600 ? QFont::Bold : QFont::Normal);
        f.setItalic(style & fsItalic);
        f.setUnderline(style & fsUnderlined);
        f.setKerning(false);
        f.setHintingPreference(QFont::PreferNoHinting);
        c.font = f;
        c.metrics = std::make_shared<QFontMetricsF>(f, device());
        c.known = QFontDatabase::hasFamily(c.family);
        if (d->fonts.size() > 256) d->fonts.clear();
        it = d->fonts.insert(key, c);
    }
    d->fontAsked = family;
    d->fontStyleAsked = style;
    d->fontSizeAsked = size;
    d->fontChoice = it.value();
    d->font = it->font;
    d->fontSize = size;
    d->fontFamily = it->family;
    return it->known;
}

QFont Dynapdf::font() const {
    return d->font;
}
double Dynapdf::fontSize() const {
    return d->fontSize;
}
QString Dynapdf::fontFamily() const {
    return d->fontFamily;
}
void Dynapdf::SetTextDrawMode(TextDrawMode mode) {
    d->textMode = mode;
}

void Dynapdf::WriteText(double x, double y, const QString& text) {
    QPainter* p = drawing("WriteText");
    if (!p) return;
    const QPointF baseline(x, y + d->fontChoice.metrics->ascent());
    if (d->textMode == dmNormal) {
        p->setFont(d->font);
        p->setPen(d->g.fill);
        p->drawText(baseline, text);
        return;
    }
    // A path takes a font's point size at the screen's resolution, not the document's 72 dots an
    // inch: the outlines are made at a pixel size and scaled to the size in points, so that they
    // are as large as the metrics that place them.
    QFont outlines = d->font;
    outlines.setPixelSize(kOutlinePixels);
    QPainterPath glyphs;
    glyphs.addText(QPointF(0, 0), outlines, text);
    const double points = d->font.pointSizeF() > 0 ? d->font.pointSizeF() : d->fontSize; // a font in pixels has none
    const double scale = points / kOutlinePixels;
    const QPainterPath path = QTransform(scale, 0, 0, scale, baseline.x(), baseline.y()).map(glyphs);
    if (d->textMode == dmFillStroke) {
        if (d->picturing) {
            applyBrush(*p);
            p->drawPath(path);
        } else {
            // On a page the fill is written as text, so that its characters (a chart's symbols)
            // can be found and copied out of the book; the outline goes over it.
            p->setFont(d->font);
            p->setPen(d->g.fill);
            p->drawText(baseline, text);
        }
    }
    applyPen(*p);
    p->drawPath(path);
}

void Dynapdf::WriteFText(const QRectF& box, TextAlign align, const QString& text) {
    QPainter* p = drawing("WriteFText");
    if (!p) return;
    QRectF r = box;
    if (r.height() < 0) r.setHeight(1e6);
    p->setFont(d->font);
    p->setPen(d->g.fill);
    p->drawText(r, static_cast<int>(alignmentOf(align) | Qt::AlignTop) | Qt::TextWordWrap, text);
}

double Dynapdf::GetTextWidth(const QString& text) const {
    return d->fontChoice.metrics->horizontalAdvance(text);
}

double Dynapdf::GetFTextHeight(double width, TextAlign align, const QString& text) const {
    const QFontMetricsF& fm = *d->fontChoice.metrics;
    return fm
        .boundingRect(QRectF(0, 0, width, 1e6), static_cast<int>(alignmentOf(align)) | Qt::TextWordWrap, text)
        .height();
}

double Dynapdf::GetAscent() const {
    return d->fontChoice.metrics->ascent();
}

double Dynapdf::GetCapHeight() const {
    return d->fontChoice.metrics->capHeight();
}

// ---- pictures ----

void Dynapdf::SetUseTransparency(bool on) {
    d->useTransparency = on;
}

void Dynapdf::SetTransparentColor(const QColor& colour) {
    d->transparent = colour.rgb();
}

void Dynapdf::InsertPicture(const QImage& picture, double x, double y, double w, double h) {
    if (picture.isNull()) return;
    QPainter* p = drawing("InsertPicture");
    if (!p) return;
    const QRectF box(x, y, w, h);
    if (d->picturing && p->transform().type() <= QTransform::TxScale && w > 0 && h > 0) {
        shrunkPicture(*p, picture, box);
        return;
    }
    if (!d->useTransparency) {
        // The whole picture, so the writer finds it again by its cache key and stores it once.
        p->drawImage(box, picture);
        return;
    }
    const QRgb key = d->transparent.rgb() & 0xFFFFFF;
    const auto id = qMakePair(picture.cacheKey(), key);
    auto it = d->keyed.find(id);
    if (it == d->keyed.end()) {
        QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
        for (int yy = 0; yy < keyed.height(); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(yy));
            for (int xx = 0; xx < keyed.width(); ++xx)
                if ((line[xx] & 0xFFFFFF) == key) line[xx] = 0;
        }
        it = d->keyed.insert(id, keyed);
    }
    p->drawImage(box, it.value());
}

namespace {

// The RGB bytes of an opaque picture, Flate-coded as the writer codes its pictures.
pdfcopy::CodedPicture codedPicture(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    pdfcopy::CodedPicture c;
    c.width = rgb.width();
    c.height = rgb.height();
    std::string bytes(size_t(c.width) * size_t(c.height) * 3, '\0');
    auto* to = reinterpret_cast<unsigned char*>(bytes.data());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            *to++ = static_cast<unsigned char>(qRed(line[x]));
            *to++ = static_cast<unsigned char>(qGreen(line[x]));
            *to++ = static_cast<unsigned char>(qBlue(line[x]));
        }
    }
    uLongf size = compressBound(uLong(bytes.size()));
    std::string flate(size, '\0');
    // Level 3: a map's pictures come out a few percent larger than at the usual 6, coded in less
    // than half the time, which a busy machine takes from the book.
    if (compress2(reinterpret_cast<Bytef*>(flate.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  uLong(bytes.size()), 3) == Z_OK) {
        c.data.assign(flate.data(), size); // without the room coding needed: hundreds are held
    } else {
        c.data = std::move(bytes);
        c.flate = false;
    }
    return c;
}

} // namespace

// The picture again, from its coding when it no longer has its original.
static QImage pictureOf(QFuture<pdfcopy::CodedPicture>& future, bool coding, const QImage& original) {
    if (!original.isNull() || !coding) return original;
    future.waitForFinished();
    const pdfcopy::CodedPicture& c = future.result();
    std::string rgb(size_t(c.width) * size_t(c.height) * 3, '\0');
    uLongf size = uLongf(rgb.size());
    if (c.flate && (uncompress(reinterpret_cast<Bytef*>(rgb.data()), &size,
                               reinterpret_cast<const Bytef*>(c.data.data()), uLong(c.data.size())) != Z_OK ||
                    size != rgb.size()))
        return QImage();
    const std::string& bytes = c.flate ? rgb : c.data;
    QImage picture(c.width, c.height, QImage::Format_RGB32);
    const auto* from = reinterpret_cast<const unsigned char*>(bytes.data());
    for (int y = 0; y < c.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < c.width; ++x, from += 3)
            line[x] = qRgb(from[0], from[1], from[2]);
    }
    return picture;
}

int Dynapdf::CodePicture(const QImage& picture) {
    // The originals of those coded so far are no longer needed: a map's pictures are held coded.
    for (; d->codedSwept < d->coded.size(); ++d->codedSwept) {
        State::Coded& done = d->coded[d->codedSwept];
        if (done.coding && !done.picture.isFinished()) break;
        if (done.coding) done.original = QImage();
    }
    const int n = static_cast<int>(d->coded.size());
    State::Coded c;
    c.size = picture.size();
    c.original = picture;
    // A stand-in too narrow to carry its name, or past the names there are: placed as it is.
    if (!picture.isNull() && picture.width() >= 3 && n < (1 << 24)) {
        c.picture = QtConcurrent::run(codedPicture, picture);
        c.coding = true;
    }
    d->coded.push_back(std::move(c));
    return n;
}

int Dynapdf::CodePicture(QSize size, QFuture<QImage> picture) {
    const int n = static_cast<int>(d->coded.size());
    if (size.width() < 3 || n >= (1 << 24)) return CodePicture(QImage());
    State::Coded c;
    c.size = size;
    c.picture = picture.then([](const QImage& made) { return codedPicture(made); });
    c.coding = true;
    d->coded.push_back(std::move(c));
    return n;
}

void Dynapdf::InsertCodedPicture(int picture, double x, double y, double w, double h) {
    if (picture < 0 || static_cast<size_t>(picture) >= d->coded.size()) return;
    State::Coded& c = d->coded[static_cast<size_t>(picture)];
    // Coded whole: with a transparent colour it is placed as InsertPicture places it.
    if (d->picturing || d->useTransparency || !c.coding) {
        InsertPicture(pictureOf(c.picture, c.coding, c.original), x, y, w, h);
    } else if (!d->failed && d->pageOpen) {
        if (c.standIn.isNull()) {
            // Black but for its name: the writer codes it in no time. Its size is the picture's,
            // so the page places it as it would the picture.
            c.standIn = QImage(c.size, QImage::Format_RGB32);
            c.standIn.fill(Qt::black);
            const auto& m = pdfcopy::kStandInMark;
            const unsigned char name[9] = {m[0], m[1], m[2], m[3], m[4], m[5], static_cast<unsigned char>(picture >> 16),
                                           static_cast<unsigned char>(picture >> 8), static_cast<unsigned char>(picture)};
            auto* line = reinterpret_cast<QRgb*>(c.standIn.scanLine(0));
            for (int i = 0; i < 3; ++i)
                line[i] = qRgb(name[3 * i], name[3 * i + 1], name[3 * i + 2]);
        }
        InsertPicture(c.standIn, x, y, w, h);
        c.original = QImage();
        if (d->pageBegun) {
            const int page = d->writerPages - 1;
            if (d->codedPages.empty() || d->codedPages.back() != page) d->codedPages.push_back(page);
        }
    }
}

void Dynapdf::SetJPEGQuality(int quality) {
    d->jpegQuality = std::clamp(quality, 0, 100);
}

int Dynapdf::GetJPEGQuality() const {
    return d->jpegQuality;
}

void Dynapdf::InsertPhoto(const QImage& picture, double x, double y, double w, double h) {
    if (picture.isNull()) return;
    const int quality = d->jpegQuality;
    if (quality >= 100) {
        InsertPicture(picture, x, y, w, h);
        return;
    }
    QPainter* p = drawing("InsertPhoto");
    if (!p) return;
    // The writer codes JPEG at a fixed quality of its own: it gets the picture as JPEG at the chosen
    // quality gave it back, so the chosen quality decides what detail the book keeps. Kept per
    // picture, so that one placed on many pages is stored once.
    const auto id = qMakePair(picture.cacheKey(), quality);
    auto it = d->photos.find(id);
    if (it == d->photos.end()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImage coded;
        if (picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", quality))
            coded = QImage::fromData(bytes, "JPEG");
        if (coded.isNull()) {
            coded = picture; // no JPEG coder: the picture as it is
        } else if (picture.hasAlphaChannel()) {
            coded = coded.convertToFormat(QImage::Format_ARGB32);
            coded.setAlphaChannel(picture.convertToFormat(QImage::Format_Alpha8));
        }
        it = d->photos.insert(id, coded);
    }
    p->setRenderHint(QPainter::LosslessImageRendering, false);
    p->drawImage(QRectF(x, y, w, h), it.value());
    p->setRenderHint(QPainter::LosslessImageRendering, true);
}

// Thousands of cell pictures a page, each a few pixels of a small picture: scaling each one
// smoothly would cost more than the whole page in the document.
void Dynapdf::shrunkPicture(QPainter& p, const QImage& picture, const QRectF& box) {
    const QRectF shown = p.transform().mapRect(box);
    const QPoint at(int(std::lround(shown.left())), int(std::lround(shown.top())));
    const QSize size(std::max(1, int(std::lround(shown.right())) - at.x()),
                     std::max(1, int(std::lround(shown.bottom())) - at.y()));
    const QRgb key = d->useTransparency ? d->transparent.rgb() & 0xFFFFFF : 0;
    const auto id = qMakePair(picture.cacheKey() ^ (d->useTransparency ? qint64(key + 1) << 40 : 0),
                              qint64(size.width()) << 32 | size.height());
    auto it = d->shrunk.constFind(id);
    if (it == d->shrunk.constEnd()) {
        QImage source = picture.convertToFormat(QImage::Format_ARGB32);
        if (d->useTransparency)
            for (int yy = 0; yy < source.height(); ++yy) {
                auto* line = reinterpret_cast<QRgb*>(source.scanLine(yy));
                for (int xx = 0; xx < source.width(); ++xx)
                    if ((line[xx] & 0xFFFFFF) == key) line[xx] = 0;
            }
        // Pictures made for one page only (their keys never come again) must not pile up.
        if (d->shrunkBytes > kMaxShrunkBytes) {
            d->shrunk.clear();
            d->shrunkBytes = 0;
        }
        it = d->shrunk.insert(id, source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                      .convertToFormat(QImage::Format_ARGB32_Premultiplied));
        d->shrunkBytes += it->sizeInBytes();
    }
    // A page picture places about a million of these, each a few pixels: through the painter, its
    // per-call cost was most of the picture's. Blended here as the painter would when nothing of
    // its state changes the result.
    auto* target = dynamic_cast<QImage*>(p.device());
    if (target && target->format() == QImage::Format_RGB32 && !p.hasClipping() &&
        p.compositionMode() == QPainter::CompositionMode_SourceOver && p.opacity() == 1.0 &&
        target->devicePixelRatio() == 1.0 && it->devicePixelRatio() == 1.0) {
        blendOnto(*target, at, *it);
        return;
    }
    const QTransform kept = p.transform();
    p.resetTransform();
    p.drawImage(at, *it);
    p.setTransform(kept);
}

// ---- vector shapes ----

void Dynapdf::drawObject(const Object2D& shape) {
    switch (shape.kind) {
    case Object2D::Kind::Group:
        DrawGroup(shape);
        break;
    case Object2D::Kind::Oval:
        DrawOval(shape);
        break;
    case Object2D::Kind::Pixmap:
        DrawPixmap(shape);
        break;
    case Object2D::Kind::Rect:
    case Object2D::Kind::RoundRect:
        DrawRect(shape);
        break;
    case Object2D::Kind::String:
        DrawString(shape);
        break;
    case Object2D::Kind::Curve:
        break;
    }
}

void Dynapdf::drawObject(const Object2D& shape, int x, int y) {
    SaveGraphicState();
    TranslateCoords(x, y);
    drawObject(shape);
    RestoreGraphicState();
}

void Dynapdf::SetupGraphicsState(const Object2D& s) {
    SaveGraphicState();
    SetLineWidth(s.BorderWidth);
    SetStrokeColor(s.BorderColor);
    SetFillColor(s.FillColor);
    ScaleCoords(s.Scale, s.Scale);
    // A shape's Y runs down the page, as the page's own does.
    TranslateCoords(s.X, s.Y);
    // Shapes turn with the clock.
    RotateCoords(360 - s.Rotation * 180 / 3.14159265);
}

void Dynapdf::DrawGroup(const Object2D& shape) {
    const auto& group = static_cast<const Group2D&>(shape);
    SetupGraphicsState(group);
    for (int i = 0; i < group.Count(); ++i)
        drawObject(group.Item(i));
    RestoreGraphicState();
}

void Dynapdf::DrawOval(const Object2D& shape) {
    const auto& oval = static_cast<const OvalShape&>(shape);
    SetupGraphicsState(oval);
    DrawCircle(0, 0, (oval.Width + oval.Height) / 4, pmFill);
    RestoreGraphicState();
}

void Dynapdf::DrawPixmap(const Object2D& shape) {
    const auto& pix = static_cast<const PixmapShape&>(shape);
    SetupGraphicsState(pix);
    SetUseTransparency(false);
    InsertPicture(pix.Image, -pix.Width / 2, -pix.Height / 2, pix.Width, pix.Height);
    RestoreGraphicState();
}

void Dynapdf::DrawRect(const Object2D& shape) {
    const auto& rect = static_cast<const RectShape&>(shape);
    SetupGraphicsState(rect);
    const PathMode mode =
        rect.Border > 0 ? (rect.Fill > 0 ? pmFillStroke : pmStroke) : (rect.Fill > 0 ? pmFill : pmNone);
    Rectangle(-rect.Width / 2, -rect.Height / 2, rect.Width, rect.Height, mode);
    RestoreGraphicState();
}

void Dynapdf::DrawString(const Object2D& shape) {
    const auto& text = static_cast<const StringShape&>(shape);
    SetupGraphicsState(text);
    int style = 0;
    if (text.Bold) style += fsBold;
    if (text.Italic) style += fsItalic;
    if (text.Underline) style += fsUnderlined;
    SetFont(text.TextFont, style, text.TextSize);
    const int w = static_cast<int>(GetPageWidth());
    const int h = static_cast<int>(GetFTextHeight(w, taCenter, text.Text));
    // Centred across a box one page wide, its last line ending on the shape's origin.
    WriteFText(QRectF(-w / 2.0, -h, w, -1), taCenter, text.Text);
    RestoreGraphicState();
}
