#pragma once
// One byte per cell of the full 1000 x 1000 grid, whatever the design size.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

// The flat cell number: column-major, stride 1000.
constexpr int CellIndex(int x, int y) {
    return y + 1000 * x;
}

class CellPlane {
public:
    static constexpr int kSide = 1000;
    static constexpr int kSize = kSide * kSide;

    // calloc: fresh zero pages cost nothing until a cell is written, and most planes stay mostly
    // empty (new charts, clips, scratch copies). A moved-from plane holds no buffer, as a moved-from
    // vector holds no bytes; copying it copies nothing. The buffer is a plain pointer: every cell
    // loop goes through operator[], and in unoptimised builds a smart pointer's accessors would be
    // several calls a cell.
    CellPlane() : bytes(allocate()) {}
    CellPlane(const CellPlane& other) : bytes(other.bytes ? allocate() : nullptr) {
        if (bytes) std::memcpy(bytes, other.bytes, kSize);
    }
    CellPlane(CellPlane&& other) noexcept : bytes(other.bytes) { other.bytes = nullptr; }
    CellPlane& operator=(const CellPlane& other) {
        if (this == &other) return *this;
        if (!other.bytes) {
            release();
            return *this;
        }
        if (!bytes) bytes = allocate();
        std::memcpy(bytes, other.bytes, kSize);
        return *this;
    }
    CellPlane& operator=(CellPlane&& other) noexcept {
        if (this == &other) return *this;
        release();
        bytes = other.bytes;
        other.bytes = nullptr;
        return *this;
    }
    ~CellPlane() { release(); }

    static constexpr bool inside(int index) { return index >= 0 && index < kSize; }
    static constexpr bool inside(int x, int y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }

    // Unchecked access: callers have tested the index.
    std::uint8_t operator[](int index) const { return bytes[index]; }
    std::uint8_t& operator[](int index) { return bytes[index]; }

    std::uint8_t* data() { return bytes; }
    const std::uint8_t* data() const { return bytes; }
    void clear() {
        if (bytes) std::memset(bytes, 0, kSize);
    }

    bool operator==(const CellPlane& other) const {
        if (!bytes || !other.bytes) return !bytes && !other.bytes;
        return std::memcmp(bytes, other.bytes, kSize) == 0;
    }

private:
    static std::uint8_t* allocate() {
        auto* p = static_cast<std::uint8_t*>(std::calloc(kSize, 1));
        if (!p) throw std::bad_alloc();
        return p;
    }
    void release() {
        std::free(bytes);
        bytes = nullptr;
    }
    std::uint8_t* bytes;
};
