/*
 * Finds the one edit between a field's old and new text by comparing code points: the longest
 * common start, then the longest common end that does not overlap it, with the rest of the new
 * text as what was typed.
 */
#include "gui/text_edit.h"

#include <algorithm>
#include <string>

namespace qrv::gui {

TextEdit DiffTexts(const QString& before, const QString& after) {
    const std::u32string old_text = before.toStdU32String();
    const std::u32string new_text = after.toStdU32String();
    const std::size_t shorter = std::min(old_text.size(), new_text.size());
    std::size_t head = 0;
    while (head < shorter && old_text[head] == new_text[head]) ++head;
    std::size_t tail = 0;
    // The tail stops where the head ends, so no character is counted twice: before "aa", after
    // "aaa" gives head 2, tail 0, length 0, typed "a".
    while (tail < shorter - head &&
           old_text[old_text.size() - 1 - tail] == new_text[new_text.size() - 1 - tail])
        ++tail;
    const std::u32string typed = new_text.substr(head, new_text.size() - head - tail);
    return {static_cast<long>(head), static_cast<long>(old_text.size() - head - tail),
            QString::fromStdU32String(typed)};
}

}  // namespace qrv::gui
