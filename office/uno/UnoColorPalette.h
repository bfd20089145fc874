#pragma once

#include <sal/types.h>

namespace quvena::office::lo {

// Font colours as palette indexes of the spreadsheet application's standard 56-colour palette
// (1 black, 3 red, ...). The automatic colour (-1) reads as 1; a colour outside the palette
// reads as the nearest palette colour.
int colorIndexOf(sal_Int32 color);
// The colour of a palette index; throws OfficeError outside 1 to 56.
sal_Int32 colorOfIndex(int colorIndex);

} // namespace quvena::office::lo
