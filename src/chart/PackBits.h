#pragma once
// PackBits run-length coding (the scheme of TIFF and Apple's TN1023): a header byte n, then
// n in 0..127 copies the next n + 1 bytes, n in -127..-1 repeats the next byte 1 - n times,
// and -128 is skipped.
#include <QByteArray>

#include <cstdint>

namespace PackBits {

// The encoding of size bytes; runs of three or more equal bytes become repeats.
QByteArray encode(const std::uint8_t* data, qsizetype size);

// Decodes a whole stream into exactly outSize bytes at out. False, with *error set, when the
// stream ends early, runs past outSize, or has bytes left over; out is then partly written.
bool decode(const QByteArray& stream, std::uint8_t* out, qsizetype outSize, QString* error = nullptr);

} // namespace PackBits
