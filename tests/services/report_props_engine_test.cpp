// The report property store on the spreadsheet engine itself, through a save
// and a reload of the workbook.
#include <gtest/gtest.h>

#include "qrvvesmar/error.h"
#include "services/login_fixture.h"
#include "services/report_props.h"
#include "sheet/xws_control.h"

namespace qrv {
namespace {

// Runs against the real sheet::XwsControl engine, with the service objects registered again around
// each test.
class ReportPropsOnEngine : public testing::WithServiceObjects {};

TEST_F(ReportPropsOnEngine, PropertiesSurviveABookContentRoundTrip) {
    struct Property {
        const char* name;
        std::optional<long> sheet;
        const char* value;
    } properties[] = {
        {"__RptIsAudit__", std::nullopt, "N"},
        {"RptBatchFillCell", 1, "1|1001|\"quoted\",comma\r\nnext line"},
        {"SqlText", 1, "select FNumber, FName\nfrom t_Account where FName = '银行存款'"},
    };
    sheet::XwsControl control;
    // Workbook-level and sheet-1 properties hold quotes, commas, line breaks and Chinese text, all
    // of which the stored form must carry.
    for (const Property& p : properties) SetRptProp(p.name, p.value, control, p.sheet);
    EnsureRptProp("__SelfDsn__", control, 1);

    sheet::XwsControl reopened;
    // Copying the book content into a second control is the save-and-reload round trip.
    reopened.SetBookContent(control.BookContent());
    for (const Property& p : properties) {
        EXPECT_EQ(GetRptProp(p.name, reopened, p.sheet), Variant(p.value)) << p.name;
    }
    // EnsureRptProp left a single blank, and that blank survives the reload.
    EXPECT_EQ(GetRptProp("__SelfDsn__", reopened, 1), Variant(" "));
    // A property set on sheet 1 is not seen at the workbook level.
    EXPECT_TRUE(GetRptProp("SqlText", reopened).IsEmpty());  // only at sheet level
}

TEST_F(ReportPropsOnEngine, PropertiesStayProtectedAndCanStillBeRewritten) {
    sheet::XwsControl control;
    SetRptProp("SqlText", "select 1", control, 1);
    sheet::XwsControl reopened;
    reopened.SetBookContent(control.BookContent());

    std::unique_ptr<Sheet> first = reopened.SheetList().Item(1);
    // The name is still protected after the reload, so a direct SetValue raises.
    EXPECT_THROW(first->SheetNames().Item("SqlText")->SetValue("=\"x\""), Error);
    // SetRptProp lifts protection for its own write and puts it back, as the switch check below
    // shows.
    SetRptProp("SqlText", "select 2", reopened, 1);
    EXPECT_EQ(GetRptProp("SqlText", reopened, 1), Variant("select 2"));
    EXPECT_FALSE(reopened.Switch("DisableNameProtect"));
}

}  // namespace
}  // namespace qrv
