/*
 * Makes export names, preview sizes and control labels from plain values, and writes page pictures
 * into a PDF. pageFactorFor and writePagesPdf share one scale, in which a picture holds 2 x factor
 * pixels per point: the first finds the factor from picture and paper, the second divides by it to
 * get back to points. writePagesPdf asks for a picture, adds its page and lets the picture go
 * before the next. Errors come in through a handler that sets a flag, which ends the page loop and
 * makes the result false.
 */
#include "print/PrintOutputs.h"

#include "base/Routines.h"
#include "platform/Dynapdf.h"

#include <QFile>
#include <QLocale>
#include <QPageLayout>

#include <algorithm>
#include <cmath>

namespace {
void removeFirst(QString& s, const QString& what) {
    const int at = int(s.indexOf(what, 0, Qt::CaseInsensitive));
    if (at >= 0) s.remove(at, what.size());
}
} // namespace

// "Chart: Rose.chart" loses the colon, then the dot, then both "chart"s in either case, and leaves
// " Rose"; spaces are not trimmed.
QString exportBaseName(const QString& title, bool forPdf) {
    QString s = title;
    removeFirst(s, QStringLiteral(":"));
    removeFirst(s, QStringLiteral("/"));
    removeFirst(s, QStringLiteral("\\"));
    s.remove(QLatin1Char('.'));
    s.remove(QStringLiteral("chart"), Qt::CaseInsensitive);
    if (forPdf)
        s.remove(QStringLiteral("border"), Qt::CaseInsensitive);
    else
        removeFirst(s, QStringLiteral("border"));
    return s;
}

// An 800 x 600 page on a 500 x 400 canvas gives s = 400 and the size 400 x 300. The product is
// taken in 64 bits so that large pictures cannot overflow it. A page without an area gives the
// whole square.
QSize fittedPageSize(const QSize& page, const QSize& canvas) {
    const int s = std::min(canvas.width(), canvas.height());
    if (page.width() <= 0 || page.height() <= 0 || s <= 0) return {std::max(s, 0), std::max(s, 0)};
    if (page.width() > page.height())
        return {s, int(qint64(s) * page.height() / page.width())};
    return {int(qint64(s) * page.width() / page.height()), s};
}

QString offsetLabel(int value, const QString& axisText) {
    if (value == 0) return axisText;
    return QString::number(value) + QLatin1Char(' ') + axisText;
}

QString plainNumber(double value) {
    return QLocale::c().toString(value, 'g', 12);
}

int pageFactorFor(const QSize& picture, const QSizeF& paperPoints) {
    const double longPicture = std::max(picture.width(), picture.height());
    const double longPaper = std::max(paperPoints.width(), paperPoints.height());
    // A picture 3368 pixels long on paper 842 points long gives 3368 / 1684 = 2. Comparing the
    // longer sides makes the orientation of either irrelevant.
    if (longPaper <= 0) return 1;
    // 144 px per inch at factor 1 is 2 px per point.
    return std::max(1, int(std::lround(longPicture / (2.0 * longPaper))));
}

bool writePagesPdf(int count, const std::function<QImage(int)>& pageAt, const QString& target, int factor,
                   const PagesPdfInfo& info, QString* failure) {
    factor = std::max(1, factor);
    Dynapdf pdf;
    bool failed = false;
    pdf.Event_Error = [&failed, failure](int code, const QString& message, int type) {
        Routines::WriteLog(QStringLiteral("PDF %1: %2").arg(code).arg(message));
        if (!(type & Dynapdf::kWarning)) {
            // The first failure is the cause; later ones follow from it.
            if (failure && !failed) *failure = message;
            failed = true;
        }
        return 0;
    };
    if (!pdf.CreateNewPDF(target)) return false;
    pdf.SetDocInfo(Dynapdf::diProducer, info.creator);
    pdf.SetDocInfo(Dynapdf::diCreator, info.creator);
    pdf.SetDocInfo(Dynapdf::diTitle, info.title);
    pdf.SetDocInfo(Dynapdf::diAuthor, info.author);
    bool any = false;
    for (int i = 0; i < count && !failed; ++i) {
        const QImage page = pageAt(i);
        if (page.isNull()) continue;
        // At factor 2, 2448 pixels become 2448 x 72 / 288 = 612 points.
        const double w = page.width() * 72.0 / (144.0 * factor);
        const double h = page.height() * 72.0 / (144.0 * factor);
        // A page picture leaves a strip of the paper bare; the page keeps the paper's size so
        // that it prints at its own scale.
        QSizeF sheet(w, h);
        if (!info.paper.isEmpty()) {
            sheet = info.paper;
            if ((page.width() > page.height()) != (sheet.width() > sheet.height())) sheet.transpose();
        }
        pdf.SetPageWidth(sheet.width());
        pdf.SetPageHeight(sheet.height());
        if (!pdf.Append()) return false;
        pdf.InsertPicture(page, 0, 0, w, h);
        pdf.EndPage();
        any = true;
    }
    if (!any && !failed) {
        // A document needs a page; an empty export still gives a valid file.
        pdf.Append();
        pdf.EndPage();
    }
    // CloseFile stands first so that it runs even after a page has failed, and so that an error it
    // reports through the handler is still seen in the flag.
    return pdf.CloseFile() && !failed;
}
