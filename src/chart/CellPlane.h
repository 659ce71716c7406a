#pragma once
// One byte per cell of the full 1000 x 1000 grid, whatever the design size.
#include <cstdint>
#include <cstring>
#include <vector>

// The flat cell number: column-major, stride 1000.
constexpr int CellIndex(int x, int y) {
    return y + 1000 * x;
}

class CellPlane {
public:
    static constexpr int kSide = 1000;
    static constexpr int kSize = kSide * kSide;

    CellPlane() : bytes(kSize, 0) {}

    static constexpr bool inside(int index) { return index >= 0 && index < kSize; }
    static constexpr bool inside(int x, int y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }

    // Unchecked access: callers have tested the index.
    std::uint8_t operator[](int index) const { return bytes[static_cast<std::size_t>(index)]; }
    std::uint8_t& operator[](int index) { return bytes[static_cast<std::size_t>(index)]; }

    std::uint8_t* data() { return bytes.data(); }
    const std::uint8_t* data() const { return bytes.data(); }
    void clear() { std::memset(bytes.data(), 0, bytes.size()); }

    bool operator==(const CellPlane& other) const = default;

private:
    std::vector<std::uint8_t> bytes;
};
