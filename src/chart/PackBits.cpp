/*
 * Packs bytes into repeat and literal blocks and unpacks them again. The encoder chooses at each
 * position between a repeat and a literal block, neither covering more than 128 bytes. The decoder
 * checks each block against both the remaining input and the remaining output before it copies
 * anything.
 */
#include "chart/PackBits.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace PackBits {

namespace {

constexpr qsizetype kMaxRun = 128;

// Length of the run of equal bytes starting at i, at most kMaxRun.
qsizetype runAt(const std::uint8_t* data, qsizetype i, qsizetype size) {
    // The limit keeps the header within a signed byte: 200 equal bytes become a repeat of 128 and
    // one of 72.
    const qsizetype limit = std::min(size, i + kMaxRun);
    qsizetype j = i + 1;
    while (j < limit && data[j] == data[i])
        ++j;
    return j - i;
}

} // namespace

QByteArray encode(const std::uint8_t* data, qsizetype size) {
    QByteArray out;
    // Worst case: one header per 128 literal bytes.
    out.reserve(size + size / kMaxRun + 1);
    qsizetype i = 0;
    while (i < size) {
        const qsizetype run = runAt(data, i, size);
        // A pair stays literal, as a repeat block takes two bytes itself. Three equal bytes get
        // header -2, and 128 get -127, so the skipped value -128 is never written.
        if (run >= 3) {
            out.append(char(1 - run));
            out.append(char(data[i]));
            i += run;
            continue;
        }
        // Literals until a run of three starts or the block is full.
        qsizetype end = i;
        while (end < size && end - i < kMaxRun) {
            if (end + 2 < size && data[end] == data[end + 1] && data[end] == data[end + 2]) break;
            ++end;
        }
        // At least 1, because the scan only gets here when no run of three starts at i; the outer
        // loop therefore advances each time.
        const qsizetype count = end - i;
        out.append(char(count - 1));
        out.append(reinterpret_cast<const char*>(data + i), count);
        i = end;
    }
    return out;
}

bool decode(const QByteArray& stream, std::uint8_t* out, qsizetype outSize, QString* error) {
    auto fail = [error](const char* why) {
        if (error) *error = QString::fromLatin1(why);
        return false;
    };
    const auto* in = reinterpret_cast<const std::uint8_t*>(stream.constData());
    const qsizetype inSize = stream.size();
    qsizetype at = 0;
    qsizetype written = 0;
    while (at < inSize) {
        const int header = static_cast<std::int8_t>(in[at++]);
        // Skipped alone, without taking a data byte.
        if (header == -128) continue;
        if (header >= 0) {
            const qsizetype count = header + 1;
            if (count > inSize - at) return fail("the stream ends inside a literal block");
            if (count > outSize - written) return fail("the stream decodes to more bytes than expected");
            std::memcpy(out + written, in + at, static_cast<std::size_t>(count));
            at += count;
            written += count;
        } else {
            const qsizetype count = 1 - header;
            if (at >= inSize) return fail("the stream ends inside a repeat");
            if (count > outSize - written) return fail("the stream decodes to more bytes than expected");
            std::memset(out + written, in[at++], static_cast<std::size_t>(count));
            written += count;
        }
    }
    // Too much output has already failed inside the loop, so a difference here means too little.
    // An empty stream succeeds only when outSize is 0.
    if (written != outSize) return fail("the stream decodes to fewer bytes than expected");
    return true;
}

} // namespace PackBits
