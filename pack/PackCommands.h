#pragma once

namespace quvena::office {
struct Environment;
}

namespace quvena::pack {

// 项目 → 生成全套资料: every document of the active project workbook's engagement, written into a
// new folder inside the folder the user chooses ("华信达验字〔2025〕第023号_全套资料", or with
// "（2）" and on when that name is taken). The workbook is packed as it stands in its window,
// edits not yet saved included, from a private copy; it does not change, and none of the
// documents made stays open. A check that finds a 错误 asks first (继续生成 / 取消); the progress
// notice names each document as it is made; at the end a message names the folder, or what
// failed (nothing is then left of the folder), and a window lists what the pack lacks.
void MakePack(office::Environment& env);

} // namespace quvena::pack
