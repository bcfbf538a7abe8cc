#include "sheet/xws_control.h"

#include <gtest/gtest.h>

#include "qrvvesmar/error.h"

namespace qrv::sheet {
namespace {

class XwsControlTest : public ::testing::Test {
  protected:
    std::unique_ptr<Range> At(long row, long col) { return sheet->Cells(row, col); }

    XwsControl control;
    std::unique_ptr<Sheet> sheet = control.SheetList().Item(1);
};

TEST_F(XwsControlTest, ValuesAndFormulasReadBackAsWritten) {
    struct Case {
        Variant value;
        Variant read;
        std::string formula;
        bool quoted;
    } cases[] = {
        {Variant("'1001.01"), Variant("1001.01"), "1001.01", true},  // apostrophe: text, flagged
        {Variant("'0012"), Variant("0012"), "0012", true},
        {Variant("12.50"), Variant(12.5), "12.5", false},  // a numeric text is a number
        {Variant("  银行存款"), Variant("  银行存款"), "  银行存款", false},
        {Variant(3), Variant(3.0), "3", false},
        {Variant(true), Variant(true), "TRUE", false},
        {Variant(), Variant(), "", false},
    };
    for (const Case& c : cases) {
        At(2, 2)->SetCellValue(c.value);
        EXPECT_EQ(At(2, 2)->CellValue(), c.read) << c.formula;
        EXPECT_EQ(At(2, 2)->Formula(), c.formula);
        EXPECT_EQ(
            control.book().styles.Get(control.book().sheets[0]->FindCell(2, 2)->style).quote_prefix,
            c.quoted);
        EXPECT_EQ(At(2, 2)->HasFormula(), Variant(false));
    }
    At(2, 2)->SetFormula("=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")");
    EXPECT_EQ(At(2, 2)->Formula(), "=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")");
    EXPECT_EQ(At(2, 2)->HasFormula(), Variant(true));
    EXPECT_TRUE(At(2, 2)->CellValue().IsEmpty());  // nothing computed yet
    EXPECT_GE(sheet->MaxRow(), 2);
}

TEST_F(XwsControlTest, BadWritesAreRefusedAndChangeNothing) {
    At(1, 1)->SetCellValue(Variant("keep"));
    EXPECT_THROW(At(1, 1)->SetCellValue(Variant(std::string(32768, 'x'))), Error);
    EXPECT_THROW(At(1, 1)->SetHorizontalAlignment("Sideways"), Error);
    EXPECT_THROW(At(1, 1)->SetColumnWidth(Variant(256.0)), Error);
    EXPECT_THROW(At(1, 1)->Insert(), Error);  // only whole lines
    EXPECT_THROW(sheet->Cells(0, 1), Error);
    EXPECT_THROW(sheet->Cells(1, 16385), Error);
    EXPECT_THROW(sheet->SetMaxRowCol(1048577, 10), Error);
    EXPECT_THROW(sheet->SetMaxRowCol(10, 16385), Error);
    EXPECT_THROW(control.SheetList().Item(2), Error);
    EXPECT_EQ(At(1, 1)->CellValue(), Variant("keep"));
    sheet->SetMaxRowCol(1048576, 16384);
    EXPECT_EQ(sheet->MaxRow(), 1048576);
}

TEST_F(XwsControlTest, FormatsAlignmentAndWidths) {
    EXPECT_EQ(At(1, 1)->HorizontalAlignment(), "General");
    EXPECT_EQ(At(1, 1)->VerticalAlignment(), "Bottom");
    At(1, 1)->SetHorizontalAlignment("center");
    At(1, 1)->SetVerticalAlignment("Top");
    At(1, 1)->SetNumberFormat("0.00_);[Red](0.00)");
    At(1, 2)->SetHorizontalAlignment(At(1, 1)->HorizontalAlignment());
    EXPECT_EQ(At(1, 2)->HorizontalAlignment(), "Center");
    EXPECT_EQ(At(1, 1)->VerticalAlignment(), "Top");
    EXPECT_EQ(At(1, 1)->NumberFormat(), "0.00_);[Red](0.00)");
    EXPECT_EQ(At(1, 3)->NumberFormat(), "General");
    EXPECT_EQ(At(5, 3)->ColumnWidth(), Variant(8.43));
    At(5, 3)->EntireColumn()->SetColumnWidth(Variant(20));
    EXPECT_EQ(At(1, 3)->ColumnWidth(), Variant(20.0));
    At(1, 4)->EntireColumn()->SetNumberFormat("###0.00");
    EXPECT_EQ(At(99, 4)->NumberFormat(), "###0.00");  // an empty cell shows its column's format
}

TEST_F(XwsControlTest, PasteFormatsCopiesOnlyFormatsAndFollowsInserts) {
    At(2, 2)->SetCellValue(Variant(5));
    At(2, 2)->SetNumberFormat("###0.00");
    At(2, 2)->SetHorizontalAlignment("Right");
    At(1, 2)->EntireColumn()->SetColumnWidth(Variant(14));
    At(1, 2)->EntireColumn()->Copy();
    At(1, 2)->EntireColumn()->Insert();  // the copied column is now C
    At(1, 2)->EntireColumn()->PasteSpecial("PasteFormats");
    EXPECT_EQ(At(2, 2)->NumberFormat(), "###0.00");
    EXPECT_EQ(At(2, 2)->HorizontalAlignment(), "Right");
    EXPECT_TRUE(At(2, 2)->CellValue().IsEmpty());
    EXPECT_EQ(At(2, 2)->ColumnWidth(), Variant(14.0));
    EXPECT_EQ(At(2, 3)->CellValue(), Variant(5.0));
    EXPECT_THROW(At(1, 1)->PasteSpecial("PasteValues"), Error);
}

TEST_F(XwsControlTest, DeletingOneCellEmptiesItWithoutMovingOthers) {
    At(1, 3)->SetFormula("=A1+B1");
    At(2, 3)->SetFormula("=C1");
    At(1, 3)->SetNumberFormat("0.0");
    At(1, 3)->Delete();
    EXPECT_EQ(At(1, 3)->Formula(), "");
    EXPECT_EQ(At(1, 3)->NumberFormat(), "General");
    EXPECT_EQ(At(2, 3)->Formula(), "=C1");
}

TEST_F(XwsControlTest, ProtectedNamesNeedTheSwitch) {
    Names& names = control.BookNames();
    EXPECT_THROW(names.Item("__RptIsAudit__"), Error);
    names.Add("__RptIsAudit__", "=\"ENCODE_Tg==\"", false);  // hidden: protected
    EXPECT_EQ(names.Item("__rptisaudit__")->Value(), "=\"ENCODE_Tg==\"");
    EXPECT_THROW(names.Item("__RptIsAudit__")->SetValue("=\"x\""), Error);
    control.SetSwitch("DisableNameProtect", true);
    names.Item("__RptIsAudit__")->SetValue("=\"x\"");
    control.SetSwitch("DisableNameProtect", false);
    EXPECT_EQ(names.Item("__RptIsAudit__")->Value(), "=\"x\"");
    // A text that is not a formula is kept as a text constant.
    Names& local = sheet->SheetNames();
    local.Add("SqlText", "ENCODE_IA==", false);
    EXPECT_EQ(local.Item("SqlText")->Value(), "=\"ENCODE_IA==\"");
    EXPECT_THROW(control.BookNames().Item("SqlText"), Error);  // another scope
    EXPECT_THROW(local.Add("A1", "x", true), Error);
    EXPECT_THROW(local.Add("has space", "x", true), Error);
    EXPECT_THROW(control.SetSwitch("NoSuchSwitch", true), Error);
}

class RecordingHost : public SpreadsheetEvents {
  public:
    void Notify(const std::string& kind, const std::string& sub_kind, const Variant&,
                const Variant& info, const Variant&, Variant& answer) override {
        seen.push_back(kind + "/" + sub_kind + "/" + info.ToText());
        answer = Variant(agree);
    }
    void ValuesRequest(const std::string& first, const std::string&, Variant& values) override {
        seen.push_back("values/" + first);
        values.MutableArray().At(1, 1) = Variant(42.0);
    }
    bool agree = false;
    std::vector<std::string> seen;
};

TEST_F(XwsControlTest, TheHostFormAnswersMergeQuestionsAndValueRequests) {
    RecordingHost host;
    control.SetEventSink(&host);
    control.book().sheets[0]->merges.push_back(BoundArea::Bind(control.book(), 0, 1, 1, 1, 3));
    EXPECT_THROW(At(1, 2)->EntireColumn()->Delete(), Error);  // cuts the merge A1:C1: refused
    host.agree = true;
    At(1, 2)->EntireColumn()->Delete();
    EXPECT_EQ(*control.book().sheets[0]->merges[0].Resolve(control.book(), 0),
              (std::array<std::int64_t, 4>{1, 1, 1, 2}));
    At(3, 3)->SetFormula("=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")");
    EXPECT_EQ(At(3, 3)->CellValue(), Variant(42.0));
    EXPECT_EQ(host.seen, (std::vector<std::string>{"Query/CrashMerge/A1:C1",
                                                   "Query/CrashMerge/A1:C1", "values/C3"}));
}

}  // namespace
}  // namespace qrv::sheet
