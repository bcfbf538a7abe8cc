// What a person changed in a text field, as one edit.
#include "gui/text_edit.h"

#include <gtest/gtest.h>

namespace qrv::gui {
namespace {

TEST(DiffTexts, FindsTheOneEdit) {
    const struct {
        const char* before;
        const char* after;
        long start, length;
        const char* typed;
    } cases[] = {
        {"", "a", 0, 0, "a"},                    // typed into an empty box
        {"200", "2001", 3, 0, "1"},              // typed at the end
        {"2001", "201", 2, 1, ""},               // one deleted (the first of equal ones)
        {"2001", "", 0, 4, ""},                  // all deleted
        {"2001", "1", 0, 3, ""},                 // the selection "200" deleted
        {"B-D", "C-F", 0, 3, "C-F"},             // all replaced
        {"科目代码", "科目名称", 2, 2, "名称"},  // characters, not bytes
        {"1,3", "1,3", 3, 0, ""},                // nothing changed
        {"ab", "aXYb", 1, 0, "XY"},              // a paste in the middle
    };
    for (const auto& c : cases) {
        const TextEdit edit = DiffTexts(QString::fromUtf8(c.before), QString::fromUtf8(c.after));
        EXPECT_EQ(edit.start, c.start) << c.before << " -> " << c.after;
        EXPECT_EQ(edit.length, c.length) << c.before << " -> " << c.after;
        EXPECT_EQ(edit.typed.toStdString(), c.typed) << c.before << " -> " << c.after;
    }
}

}  // namespace
}  // namespace qrv::gui
