#include "formats/Lettering.h"

#include "base/Routines.h"
#include "base/Strings.h"
#include "chart/Chart.h"
#include "chart/InternalClip.h"
#include "formats/AlphabetFiles.h"
#include "formats/MotifFile.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <stdexcept>

QString letterFileFor(QChar ch) {
    const char16_t c = ch.unicode();
    if (c >= u'A' && c <= u'Z') return letterFileName(c - 64);
    if (c >= u'0' && c <= u'9') return letterFileName(c - 21);
    if (c >= u'a' && c <= u'z') return letterFileName(c - 60);
    // Punctuation in the order of the sheet's last row; letter 72 is never typed.
    static constexpr char16_t kPunctuation[] = u"!$%^&*(=>";
    for (int i = 0; kPunctuation[i] != 0; ++i)
        if (kPunctuation[i] == c) return letterFileName(63 + i);
    return {};
}

namespace {

constexpr int kLetterRows = 12; // the clip's bottom row whatever the letters' height
constexpr int kBlank = 2;
// A letter with this many lines or more keeps none of them.
constexpr qint64 kMostLetterLines = 5000;

// Adds one letter at column origin; rightEdge moves past each coloured cell read.
void addLetter(InternalClip& clip, const MotifBody& letter, int origin, int cc, int& rightEdge) {
    const auto colour = std::uint8_t(cc);
    for (const MotifCell& cell : letter.cells) {
        const int x = cell.x + origin;
        const int i = x * 1000 + cell.y;
        const bool inside = x >= 0 && x < CellPlane::kSide;
        // A word that runs off the planes ends the letter at its first coloured cell outside.
        if (!inside && (cell.c1 > 0 || cell.c2 > 0)) return;
        if (cell.c1 > 0) {
            clip.col1_copy[i] = colour;
            rightEdge = x + 1;
        }
        if (cell.c2 > 0) {
            clip.col2_copy[i] = colour;
            rightEdge = x + 1;
        }
        if (inside) clip.hsdir_copy[i] = cell.dir;
    }
    for (Knot k : letter.knots) {
        k.x1 += origin;
        k.Cul = cc;
        clip.knots_copy.insert(GetKnotKey(k), k);
    }
    if (qint64(letter.lines.size()) >= kMostLetterLines) return;
    for (BackStitch b : letter.lines) {
        b.x1 += origin;
        b.x2 += origin;
        b.cul = cc;
        b.DaisyType = 0;
        b.CreateStringVersion();
        clip.bs_copy.insert(BackstitchLineKey(b), b);
    }
}

} // namespace

bool CopyCreateClipFromLetters(InternalClip& clip, const QString& letterSetFolder, const QString& word,
                               const Chart& chart, int currcolor, int mappedTo) {
    const QString text = word.trimmed();
    if (text.isEmpty()) return false;
    if (letterSetFolder.isEmpty() || !QFileInfo(letterSetFolder).isDir()) {
        platform::showMessage(Strings::get("msgNoFontFolder"));
        return false;
    }
    const QDir folder(letterSetFolder);
    clip.ColorsMappedTo = mappedTo;
    clip.col1_copy.clear();
    clip.col2_copy.clear();
    clip.hsdir_copy.clear();
    clip.motifcolors = chart.palTotalcols;
    clip.bs_copy.clear();
    for (std::size_t i = 1; i <= 255; ++i) {
        clip.palRGB[i] = chart.palRGB[i];
        clip.palrgbalt[i] = chart.palrgbalt[i];
        clip.palname[i] = chart.palName[i];
        clip.palNumber[i] = chart.palNumber[i];
        clip.palinfo[i] = chart.palInfo[i];
        clip.palRGBBlend[i] = chart.palRGBBlend[i];
        clip.PalColorways[i] = chart.PalColorways[i];
    }
    clip.knots_copy.clear();
    clip.bSomethingToPaste = true;

    int origin = 0;
    int rightEdge = 0;
    for (const QChar c : text) {
        int gap = 0;
        const QString name = letterFileFor(c);
        if (name.isEmpty()) {
            gap = kBlank;
        } else {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                gap += kBlank;
            } else {
                try {
                    const MotifBody letter = readMotifBody(file.readAll(), false);
                    if (letter.headerRecognised) addLetter(clip, letter, origin, currcolor, rightEdge);
                } catch (const std::exception& e) {
                    // A damaged letter adds nothing; the word goes on.
                    Routines::LogException(QStringLiteral("createclipltrs ") + name, QString::fromUtf8(e.what()));
                }
            }
        }
        // Blanks are measured from the last coloured cell and the furthest line end, so two
        // spaces make the gap one does.
        int next = rightEdge + gap;
        for (const auto& [key, b] : clip.bs_copy)
            next = std::max({next, int(std::floor(b.x1 + 0.5)) + gap, int(std::floor(b.x2 + 0.5)) + gap});
        origin = next;
    }
    clip.selleft = 0;
    clip.seltop = 0;
    clip.selright = origin;
    clip.selbottom = kLetterRows;
    return true;
}
