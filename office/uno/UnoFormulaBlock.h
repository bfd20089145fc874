#pragma once

#include <QString>

#include <functional>
#include <vector>

#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/uno/Reference.hxx>

namespace quvena::office::lo {

class UnoFormula;

// What became of one cell of a formula block.
enum class BlockCellOutcome {
    Done,        // written, or it held that formula already
    Locked,      // a locked cell of a protected sheet: refused
    WriteSingly, // to be written on its own (the block could not take it)
};

// A run of formula cells one below the other in one column of a sheet, from firstRow down
// (counting from 0), each with the R1C1 formula it is to receive.
struct FormulaBlock {
    css::uno::Reference<css::sheet::XSpreadsheet> xSheet;
    sal_Int16 sheetIndex = 0;
    bool isProtected = false;
    sal_Int32 column = 0;
    sal_Int32 firstRow = 0;
    std::vector<QString> formulas;
    // Whether the document records undo: then each run of cells to write is filled down from its
    // first cell (an undo gives back what every cell held); without undo it goes in one
    // range-wide formula write, whose undo would not.
    bool recordsUndo = true;
    // Called before the block's first write to the office (not at all when it writes nothing).
    std::function<void()> beforeWriting{};
};

// Writes the block in few office calls: its formulas and (on a protected sheet) its locks are
// read at once; a cell that already holds its formula is left alone, and each other cell gets
// its formula in the office's own notation: the office's text at the first row moved down.
// Each unbroken run of such cells goes at once (recordsUndo: filled down from its first cell,
// a stretch of equal formatting at a time, cells the fill passed over then on their own;
// without undo in one range-wide write, a cell with a comment on its own, as that write would
// take the comment). A formula that the office spells differently at the last row than the
// move gives is left to the caller's own single writes. Throws a UNO exception when the office
// fails (the caller then writes the block's cells one by one; writing a cell again with its
// formula changes nothing).
std::vector<BlockCellOutcome> writeFormulaBlock(const FormulaBlock& block, UnoFormula& formula);

} // namespace quvena::office::lo
