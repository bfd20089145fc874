/*
 * Translates between RGB colours and 1-based indexes into a fixed palette. One direction is a
 * bounds-checked lookup, the other a nearest-match search over the whole table, so converting a
 * colour to an index can lose precision.
 */
#include "office/uno/UnoColorPalette.h"

#include "office/OfficeError.h"

#include <array>
#include <limits>

namespace quvena::office::lo {
namespace {

constexpr std::array<sal_Int32, 56> kPalette{
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

// Squared distance over the three 8-bit channels; at most 3 * 255 * 255 = 195075, so it fits an
// int.
int distance(sal_Int32 a, sal_Int32 b) {
    int sum = 0;
    for (int shift : {0, 8, 16}) {
        const int delta = ((a >> shift) & 0xFF) - ((b >> shift) & 0xFF);
        sum += delta * delta;
    }
    return sum;
}

} // namespace

int colorIndexOf(sal_Int32 color) {
    if (color < 0)
        return 1; // automatic
    int best = 1;
    int bestDistance = std::numeric_limits<int>::max();
    for (size_t index = 0; index < kPalette.size(); ++index) {
        const int d = distance(color & 0xFFFFFF, kPalette[index]);
        // Strictly less, so the lowest index wins a tie. The table repeats colours: 0x000080 sits
        // at 11 and 25, so index 25 converted to a colour and back gives 11.
        if (d < bestDistance) {
            best = int(index) + 1;
            bestDistance = d;
        }
    }
    return best;
}

sal_Int32 colorOfIndex(int colorIndex) {
    if (colorIndex < 1 || colorIndex > int(kPalette.size()))
        throw OfficeError(QStringLiteral("no palette colour %1").arg(colorIndex));
    return kPalette[colorIndex - 1];
}

} // namespace quvena::office::lo
