// Recordsets and record lists, as the servers hand them out.
#include "platform/recordset.h"

#include <gtest/gtest.h>

#include "platform/record_list.h"
#include "qrvvesmar/error.h"

namespace qrv {
namespace {

long ErrorNumber(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// One column and three rows, positioned on the first record.
Recordset ThreeCodes() { return Recordset({{"FNumber"}, {{"1001"}, {"1002"}, {"1122"}}}); }

TEST(Recordset, WalksForwardAndBackwardBetweenBofAndEof) {
    Recordset rs = ThreeCodes();
    // A non-empty recordset starts on its first record, not at BOF, and field names match without
    // regard to case.
    EXPECT_FALSE(rs.IsBOF());
    EXPECT_EQ(rs.Field("fnumber"), Variant("1001"));
    rs.MoveLast();
    EXPECT_EQ(rs.Field("FNumber"), Variant("1122"));
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    // Past the last record, both reading a field and moving further raise kNoCurrentRecord.
    // MovePrevious from EOF returns to the last record.
    EXPECT_EQ(ErrorNumber([&] { rs.Field("FNumber"); }), errnum::kNoCurrentRecord);
    EXPECT_EQ(ErrorNumber([&] { rs.MoveNext(); }), errnum::kNoCurrentRecord);
    rs.MovePrevious();
    EXPECT_EQ(rs.Field("FNumber"), Variant("1122"));
    rs.MoveFirst();
    rs.MovePrevious();
    // Stepping back from the first record reaches BOF, which is distinct from EOF.
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_FALSE(rs.IsEOF());
    EXPECT_EQ(ErrorNumber([&] { rs.MovePrevious(); }), errnum::kNoCurrentRecord);
    // At BOF, an unknown name gives kFieldNotFound rather than kNoCurrentRecord, so the name is
    // checked before the position.
    EXPECT_EQ(ErrorNumber([&] { rs.Field("FName"); }), errnum::kFieldNotFound);
}

TEST(Recordset, AnEmptyRecordsetIsAtBofAndEof) {
    Recordset rs({{"FNumber"}, {}});
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.RecordCount(), 0);
    // On an empty recordset, MoveLast and MoveFirst raise instead of staying put.
    EXPECT_EQ(ErrorNumber([&] { rs.MoveLast(); }), errnum::kNoCurrentRecord);
    EXPECT_EQ(ErrorNumber([&] { rs.MoveFirst(); }), errnum::kNoCurrentRecord);
}

TEST(Recordset, AFallbackAnswersOnlyForFieldsTheTableLacks) {
    Recordset rs({{"FName", "FName_en"}, {{Variant("客户"), Variant("Customer")}}},
                 [](const std::string& name) { return name == "FName_xx" ? "FName" : ""; });
    EXPECT_EQ(rs.Field("FName_xx"), Variant("客户"));
    EXPECT_EQ(rs.Field("fname_EN"), Variant("Customer"));
    EXPECT_EQ(ErrorNumber([&] { rs.Field("FName_yy"); }), errnum::kFieldNotFound);
    rs.MoveNext();
    // Past the last row, even a name the fallback maps raises kNoCurrentRecord.
    EXPECT_EQ(ErrorNumber([&] { rs.Field("FName_xx"); }), errnum::kNoCurrentRecord);
}

TEST(RecordList, ItemsCountFromOneAndFieldsByNameOrNumber) {
    auto names = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{"FName", "FPropsString"});
    RecordList list;
    // An empty list's upper bound sits one below its lower bound, so upper - lower + 1 counts 0.
    EXPECT_EQ(list.UpperBound(), list.LowerBound() - 1);
    list.Append(RecordItem(names, {Variant("演示账套"), Variant("DBPath=/a.db")}));
    const RecordItem& item = list.Item(1);
    EXPECT_EQ(item.FieldCount(), 2);
    EXPECT_EQ(item.FieldName(2), "FPropsString");
    EXPECT_EQ(item.Field("FNAME"), Variant("演示账套"));
    // Items and field numbers count from 1, so 0 and one past the end are both out of range.
    EXPECT_EQ(ErrorNumber([&] { list.Item(2); }), errnum::kSubscriptOutOfRange);
    EXPECT_EQ(ErrorNumber([&] { item.FieldName(0); }), errnum::kSubscriptOutOfRange);
    EXPECT_EQ(ErrorNumber([&] { item.Field("FCode"); }), errnum::kFieldNotFound);
}

}  // namespace
}  // namespace qrv
