// The fill written into a sheet: where headers, codes, names and formulas go
// down and across, and the record of the fill.
#include "batchfill/batch_fill_writer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "forms/progress.h"
#include "sheet/xws_control.h"

namespace qrv::batchfill {
namespace {

// Fill starts at row 3, column 2 with function ACCT on a 10×10 sheet. Each type is (code, header,
// tail), where the tail already ends with the closing parenthesis.
class BatchFillWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sheet_ = book_.SheetList().Item(1);
        sheet_->SetMaxRowCol(10, 10);
        layout_.row = 3;
        layout_.col = 2;
        layout_.function = "ACCT";
        layout_.headers[0] = "科目代码";
        layout_.headers[1] = "科目名称";
        layout_.headers[2] = "核算项目代码";
        layout_.headers[3] = "核算项目名称";
        layout_.types = {{"Y", "期末余额", "\"Y\",\"\",0,0,0,\"\")"},
                         {"JF", "借方发生额", "\"JF\",\"\",0,0,0,\"\")"}};
    }
    std::string F(long row, long col) { return sheet_->Cells(row, col)->Formula(); }
    Variant V(long row, long col) { return sheet_->Cells(row, col)->CellValue(); }

    sheet::XwsControl book_;
    std::unique_ptr<Sheet> sheet_;
    FillLayout layout_;
};

// A plain account row with no item. Its code also serves as the formula's first argument, both
// flags are false, and the tag is passed through.
FillRow Account(const char* code, const char* name, const char* tag) {
    return {code, name, "", "", code, false, false, tag};
}

TEST_F(BatchFillWriterTest, DownWritesOneRowPerItem) {
    const std::string record = WriteBatchFill(
        *sheet_, layout_, {Account("1001", "库存现金", "0,0"), Account("1002", "银行存款", "1,0")});
    EXPECT_EQ(record, "0,1,2,0,1002,");
    EXPECT_EQ(V(3, 2), Variant("科目代码"));
    EXPECT_EQ(V(3, 3), Variant("科目名称"));
    EXPECT_EQ(V(3, 4), Variant("期末余额"));
    EXPECT_EQ(V(3, 5), Variant("借方发生额"));
    // Headers are centred, codes are left-aligned and formulas are right-aligned, as the checks on
    // (3,4), (5,2) and (5,5) show.
    EXPECT_EQ(sheet_->Cells(3, 4)->HorizontalAlignment(), "Center");
    // A numeric code stays text.
    EXPECT_EQ(V(4, 2), Variant("1001"));
    EXPECT_EQ(V(5, 3), Variant("银行存款"));
    // The formula is "=" + function + "(" + the quoted first argument + "," + the type's tail.
    EXPECT_EQ(F(4, 4), "=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")");
    EXPECT_EQ(F(5, 5), "=ACCT(\"1002\",\"JF\",\"\",0,0,0,\"\")");
    EXPECT_EQ(sheet_->Cells(5, 5)->HorizontalAlignment(), "Right");
    EXPECT_EQ(sheet_->Cells(5, 2)->HorizontalAlignment(), "Left");
}

TEST_F(BatchFillWriterTest, EachLineWrittenIsReportedAsProgress) {
    std::vector<std::pair<std::int64_t, std::int64_t>> heard;
    // The observer is told once before any line is written (done 0) and after each line. For three
    // rows this gives (0,3) to (3,3), and at done=2 the code is already in row 5, column 2.
    SetProgressObserver([&](std::int64_t done, std::int64_t total) {
        heard.emplace_back(done, total);
        // The line reported is in the sheet already.
        if (done > 0) {
            EXPECT_FALSE(V(3 + static_cast<long>(done), 2).IsEmpty()) << done;
        }
    });
    WriteBatchFill(*sheet_, layout_,
                   {Account("1001", "库存现金", "0,0"), Account("1002", "银行存款", "0,0"),
                    Account("1122", "应收账款", "0,0")});
    // The observer is global, so it is cleared before `heard` goes out of scope.
    SetProgressObserver(nullptr);
    EXPECT_EQ(heard,
              (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
}

// Across, the four headers run down column 2 from row 3, and each item takes its own column from
// column 3 on. So the second code is at (3,4), and the JF line of the first item is row 3+3=6.
TEST_F(BatchFillWriterTest, AcrossWritesOneColumnPerItem) {
    layout_.across = true;
    layout_.expand = true;
    const std::string record = WriteBatchFill(
        *sheet_, layout_, {Account("1001", "库存现金", "0,0"), Account("1002", "银行存款", "1,0")});
    EXPECT_EQ(record, "1,2,3,0,1002,");
    EXPECT_EQ(V(3, 2), Variant("科目代码"));
    EXPECT_EQ(V(4, 2), Variant("科目名称"));
    EXPECT_EQ(V(5, 2), Variant("期末余额"));
    EXPECT_EQ(V(6, 2), Variant("借方发生额"));
    EXPECT_EQ(V(3, 4), Variant("1002"));
    EXPECT_EQ(F(6, 3), "=ACCT(\"1001\",\"JF\",\"\",0,0,0,\"\")");
    // The sheet grew to hold the spare lines beyond the last type.
    EXPECT_GE(sheet_->MaxRow(), 3 + 2 + 4);
}

// With indent 2 the item name gains two leading blanks. The item code and name take columns 4 and
// 5, which moves the single type to column 6.
TEST_F(BatchFillWriterTest, ItemColumnsIndentsAndCellRows) {
    layout_.indent = 2;
    layout_.types.resize(1);
    std::vector<FillRow> rows = {
        {"1122", "应收账款", "a01", "上海分部", "1122|客户|a01", false, false, "3,0,1"},
        {"REF(\"B1\",1)", "", "REF(\"c1\",1)", "", "REF(\"B1\",1)&\"|客户|\"&REF(\"c1\",1)", true,
         true, ""},
    };
    const std::string record = WriteBatchFill(*sheet_, layout_, rows);
    EXPECT_EQ(record, "0,1,2,4,1122,a01");
    EXPECT_EQ(V(3, 4), Variant("核算项目代码"));
    EXPECT_EQ(V(3, 6), Variant("期末余额"));
    EXPECT_EQ(V(4, 4), Variant("A01"));  // item codes are written upper-cased
    EXPECT_EQ(V(4, 5), Variant("  上海分部"));
    EXPECT_EQ(F(4, 6), "=ACCT(\"1122|客户|a01\",\"Y\",\"\",0,0,0,\"\")");
    // The cell-based row writes its code and item texts as formulas with "=". The item cell
    // reference is upper-cased in the cell, but kept as given inside the ACCT argument.
    EXPECT_EQ(F(5, 2), "=REF(\"B1\",1)");
    EXPECT_EQ(F(5, 4), "=REF(\"C1\",1)");
    EXPECT_EQ(F(5, 6), "=ACCT(REF(\"B1\",1)&\"|客户|\"&REF(\"c1\",1),\"Y\",\"\",0,0,0,\"\")");
}

// Suppressing headers blanks them but keeps their columns, so the type still lands in column 4.
// Argument "x" stays unquoted because the row's expression flag is true.
TEST_F(BatchFillWriterTest, SuppressedHeadersKeepTheirPositions) {
    layout_.acct_header = false;
    layout_.item_header = false;
    layout_.types.resize(1);
    std::vector<FillRow> rows = {
        {"REF(\"B1\",1)", "", "002", "华南公司", "x", true, false, "2,1,0"}};
    const std::string record = WriteBatchFill(*sheet_, layout_, rows);
    // No item lines without the item header, and no item codes recorded.
    EXPECT_EQ(record, "0,1,2,0,,");
    EXPECT_TRUE(V(3, 2).IsEmpty());
    EXPECT_TRUE(V(4, 2).IsEmpty());
    EXPECT_EQ(V(3, 4), Variant("期末余额"));
    EXPECT_EQ(F(4, 4), "=ACCT(x,\"Y\",\"\",0,0,0,\"\")");
}

TEST_F(BatchFillWriterTest, NoTypesWritesCodesAndNamesOnlyAndNeverShrinks) {
    // The sheet is made larger first, to show the writer only grows it.
    sheet_->SetMaxRowCol(50, 40);
    layout_.types.clear();
    WriteBatchFill(*sheet_, layout_, {Account("LEFT1", "左", "0,0")});
    EXPECT_EQ(V(4, 2), Variant("LEFT1"));
    EXPECT_TRUE(V(4, 4).IsEmpty());
    EXPECT_EQ(sheet_->MaxRow(), 50);
    EXPECT_EQ(sheet_->MaxCol(), 40);
}

TEST(RowTag, ValuesByPosition) {
    struct Case {
        const char* tag;
        long k;
        long value;
    };
    // GetRowTagValue returns the k-th comma-separated field as a number. It gives 0 when the field
    // is beyond the end, empty or not numeric: "1,0" at k=2, "x,1" at k=0 and "1,,2" at k=1 all
    // give 0.
    for (const Case& c : {Case{"3,1,2", 0, 3}, Case{"3,1,2", 2, 2}, Case{"1,0", 2, 0},
                          Case{"", 0, 0}, Case{"x,1", 0, 0}, Case{"1,,2", 1, 0}})
        EXPECT_EQ(GetRowTagValue(c.tag, c.k), c.value) << c.tag << " " << c.k;
}

}  // namespace
}  // namespace qrv::batchfill
