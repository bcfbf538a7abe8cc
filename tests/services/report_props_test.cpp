/*
 * Checks the report property store against FakeSpreadsheet. SetRptProp writes a value into a
 * hidden defined name of the workbook or of one sheet, and GetRptProp reads it back. EnsureRptProp
 * creates a blank property only when none exists. Values are stored as "ENCODE_" plus base64,
 * wrapped in a ="..." formula; reads unwrap and decode, and also accept plain or unmarked texts.
 * SetRptProp turns DisableNameProtect on around its write and off afterwards, and failures never
 * raise: reads give Empty and writes leave the old value.
 */
#include "services/report_props.h"

#include <gtest/gtest.h>

#include "platform/object_factory.h"
#include "qrvvesmar/error.h"
#include "services/err_object.h"
#include "services/fake_spreadsheet.h"
#include "services/login_fixture.h"
#include "suite/blob_kit.h"

namespace qrv {
namespace {

using testing::FakeEntry;
using testing::FakeSpreadsheet;

class ReportProps : public testing::WithServiceObjects {
  protected:
    // Each test gets a fresh fake with two sheets, no names and protection on.
    FakeSpreadsheet control;
};

// Both levels a property can live at: the workbook and sheet 2.
const std::optional<long> kLevels[] = {std::nullopt, 2L};

TEST_F(ReportProps, ValuesReadBackExactlyAtBothLevels) {
    const char* values[] = {
        "N",
        " ",
        "",
        "a\"b\"",
        "1,2,,3",
        "line 1\r\nline 2\n",
        "ENCODE",
        "=SUM(A1)",
        "1|1001|科目代码|B3|C|1|D4:E9",
        "' quoted'",
        "\t tab",
        "ENCODE_YWJj",
        "ENCODE_",
        "ENCODE_not base64",
    };
    for (std::optional<long> sheet : kLevels) {
        for (const char* value : values) {
            SetRptProp("SqlText", value, control, sheet);
            EXPECT_EQ(GetRptProp("SqlText", control, sheet), Variant(value)) << value;
        }
    }
}

TEST_F(ReportProps, StoredFormIsAnEncodedTextInAFormulaWrapping) {
    SetRptProp("SqlText", "select 1", control, 1);
    const FakeEntry& entry = control.SheetNamesOf(1).entries.at("SQLTEXT");
    // The stored value is a formula around the marker and the base64 of the value. The name is
    // hidden, and nothing is written at the other levels.
    EXPECT_EQ(entry.value, "=\"ENCODE_c2VsZWN0IDE=\"");
    EXPECT_FALSE(entry.visible);
    EXPECT_TRUE(control.book_names.entries.empty());
    EXPECT_TRUE(control.SheetNamesOf(2).entries.empty());
}

TEST_F(ReportProps, WritingCreatesTheNameThenReplacesItsValue) {
    SetRptProp("__RptIsAudit__", "N", control);
    EXPECT_EQ(GetRptProp("__RptIsAudit__", control), Variant("N"));
    // Names are matched without regard to case, so the upper-cased spelling replaces the same
    // entry instead of adding one.
    SetRptProp("__RPTISAUDIT__", "Y", control);
    EXPECT_EQ(GetRptProp("__RptIsAudit__", control), Variant("Y"));
    EXPECT_EQ(control.book_names.entries.size(), 1u);
}

TEST_F(ReportProps, LevelsAreSeparate) {
    SetRptProp("SqlText", "book", control);
    SetRptProp("SqlText", "sheet one", control, 1);
    SetRptProp("SqlText", "sheet two", control, 2);
    EXPECT_EQ(GetRptProp("SqlText", control), Variant("book"));
    EXPECT_EQ(GetRptProp("SqlText", control, 1), Variant("sheet one"));
    EXPECT_EQ(GetRptProp("SqlText", control, 2), Variant("sheet two"));
}

TEST_F(ReportProps, MissingPropertyIsEmptyUntilEnsuredThenABlank) {
    for (std::optional<long> sheet : kLevels) {
        EXPECT_TRUE(GetRptProp("__SelfDsn__", control, sheet).IsEmpty());
        EnsureRptProp("__SelfDsn__", control, sheet);
        EXPECT_EQ(GetRptProp("__SelfDsn__", control, sheet), Variant(" "));
    }
    // The ensured blank is stored as the marker and base64 only, without the formula wrapping that
    // SetRptProp uses.
    EXPECT_EQ(control.book_names.entries.at("__SELFDSN__").value, "ENCODE_IA==");
    EXPECT_FALSE(control.book_names.entries.at("__SELFDSN__").visible);
    EXPECT_TRUE(control.switch_log.empty());  // ensuring does not touch protection
}

TEST_F(ReportProps, EnsureKeepsAnExistingValue) {
    SetRptProp("__SelfDsn__", "分公司账套", control, 2);
    // Ensure only creates a property; an existing value is left as it was.
    EnsureRptProp("__SelfDsn__", control, 2);
    EXPECT_EQ(GetRptProp("__SelfDsn__", control, 2), Variant("分公司账套"));
}

TEST_F(ReportProps, TextsStoredByOtherMeansAreUnwrappedAndDecodedWhenMarked) {
    struct Case {
        const char* stored;
        Variant value;
    } cases[] = {
        {"=\"plain text\"", Variant("plain text")},
        {"=\"a\"b\"", Variant("a\"b")},
        {"=plain", Variant("plain")},
        {"plain", Variant("plain")},
        {"=\"ENCODE_YWJj\"", Variant("abc")},
        {"ENCODE_YWJj", Variant("abc")},
        {"=ENCODE_YWJj", Variant("abc")},
        {"=\"\"", Variant("")},
        // the first double quote is the last character: unreadable
        {"=\"", Variant()},
        // a marked value the decoder refuses
        {"=\"ENCODE_not base64\"", Variant()},
    };
    for (const Case& c : cases) {
        // Adding with visible True writes the stored text directly, as another writer would. It
        // replaces the previous case's entry because the name is the same.
        control.book_names.Add("Prop", c.stored, true);
        EXPECT_EQ(GetRptProp("Prop", control), c.value) << c.stored;
    }
}

// A value that itself begins with the marker is encoded like any other, so
// that it reads back as it was written; values stored the old way, marker and
// base64 as they stand, still read back decoded.
TEST_F(ReportProps, AValueThatLooksEncodedIsEncodedToo) {
    SetRptProp("SqlText", "ENCODE_YWJj", control);
    // The whole marker-looking value is encoded, so the stored base64 differs from the base64
    // inside the value.
    EXPECT_EQ(control.book_names.entries.at("SQLTEXT").value, "=\"ENCODE_RU5DT0RFX1lXSmo=\"");
    EXPECT_EQ(GetRptProp("SqlText", control), Variant("ENCODE_YWJj"));
    control.book_names.Add("Old", "=\"ENCODE_YWJj\"", false);
    EXPECT_EQ(GetRptProp("Old", control), Variant("abc"));
}

TEST_F(ReportProps, ProtectedNameIsWrittenAndProtectionRestored) {
    for (std::optional<long> sheet : kLevels) {
        // This first write creates the hidden name.
        SetRptProp("RptBatchFillCell", "first", control, sheet);
        // the fake refuses a plain write to the hidden name
        std::unique_ptr<Name> name = sheet ? control.SheetNamesOf(*sheet).Item("RptBatchFillCell")
                                           : control.book_names.Item("RptBatchFillCell");
        EXPECT_THROW(name->SetValue("=\"x\""), Error);

        // Clearing the log keeps only the switch changes made by the second write.
        control.switch_log.clear();
        SetRptProp("RptBatchFillCell", "second", control, sheet);
        EXPECT_EQ(GetRptProp("RptBatchFillCell", control, sheet), Variant("second"));
        // Protection was lifted for the write and then restored, in that order.
        EXPECT_EQ(control.switch_log, (std::vector<bool>{true, false}));
        EXPECT_FALSE(control.Switch("DisableNameProtect"));
    }
}

TEST_F(ReportProps, FailedWritesLeaveThePropertyAndNeverRaise) {
    SetRptProp("SqlText", "kept", control, 1);

    control.switch_fails = true;  // protection cannot be lifted
    // The raise from SetSwitch is swallowed, and the write does not happen.
    SetRptProp("SqlText", "lost", control, 1);
    EXPECT_EQ(GetRptProp("SqlText", control, 1), Variant("kept"));
    control.switch_fails = false;

    SetRptProp("SqlText", Variant::Null(), control, 1);  // cannot be encoded
    EXPECT_EQ(GetRptProp("SqlText", control, 1), Variant("kept"));

    control.switch_log.clear();
    SetRptProp("SqlText", "nowhere", control, 7);  // no such sheet
    EnsureRptProp("SqlText", control, 7);
    EXPECT_TRUE(GetRptProp("SqlText", control, 7).IsEmpty());
    // Only the SetRptProp call toggled the switch, once on and once off, even though its sheet
    // does not exist.
    EXPECT_EQ(control.switch_log, (std::vector<bool>{true, false}));
}

TEST_F(ReportProps, MissingEncoderMakesReadsEmptyAndWritesNothing) {
    SetRptProp("SqlText", "kept", control);
    // Without the BlobKit object, reads give Empty, and writes, Ensure included, leave the names
    // unchanged.
    GlobalObjectFactory().Unregister(suite::kBlobKitProgId);
    EXPECT_TRUE(GetRptProp("SqlText", control).IsEmpty());
    SetRptProp("SqlText", "new", control);
    EnsureRptProp("Other", control);
    // The entry still holds the stored form of "kept".
    EXPECT_EQ(control.book_names.entries.at("SQLTEXT").value, "=\"ENCODE_a2VwdA==\"");
    EXPECT_EQ(control.book_names.entries.count("OTHER"), 0u);
}

TEST_F(ReportProps, EncodeAndDecodeValue) {
    EXPECT_EQ(EncodeValue("abc"), "ENCODE_YWJj");
    // The empty text encodes to the bare marker.
    EXPECT_EQ(EncodeValue(""), "ENCODE_");
    // A number is encoded through its text form, "12.5".
    EXPECT_EQ(EncodeValue(Variant(12.5)), "ENCODE_MTIuNQ==");
    EXPECT_EQ(EncodeValue("ENCODE_YWJj"), "ENCODE_RU5DT0RFX1lXSmo=");
    // Null has no text, so encoding it raises.
    EXPECT_THROW(EncodeValue(Variant::Null()), Error);

    struct Case {
        Variant value;
        Variant decoded;
    } cases[] = {
        {Variant("ENCODE_YWJj"), Variant("abc")},
        {Variant("=\"ENCODE_YWJj\""), Variant("abc")},
        {Variant("= \" ENCODE_YWJj\""), Variant("abc")},
        {Variant("=\"plain\""), Variant("plain")},
        {Variant("plain"), Variant("plain")},
        {Variant(5), Variant(5)},
        {Variant("ENCODE_"), Variant("")},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeValue(c.value), c.decoded) << c.value.ToText();
    // A marked text that is not valid base64 raises here, whereas GetRptProp turns the same case
    // into Empty.
    EXPECT_THROW(DecodeValue(Variant("ENCODE_%%%%")), Error);
}

TEST_F(ReportProps, ClearsThePendingErrorLikeAnyProcedureWithAHandler) {
    Err().Record(Error(errnum::kTypeMismatch, "Type mismatch"));
    // Sheet 9 does not exist, yet the call ends with no pending error, not even the one recorded
    // before it.
    SetRptProp("SqlText", "x", control, 9);
    EXPECT_EQ(Err(), ErrObject());
}

}  // namespace
}  // namespace qrv
