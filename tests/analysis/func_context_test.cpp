/*
 * Tests the function context: SetFuncProperty collects named values with case-insensitive keys,
 * and ApplyFuncProperties writes eleven properties to a FuncInfo driver in a fixed order. Unset
 * properties get defaults, numbers are rounded to whole values, and unknown keys and unusable
 * values are dropped. A property the driver refuses is skipped, and the rest are still written.
 * ClearFuncProperties runs before and after each test, so collected values never carry over
 * between tests.
 */
#include "analysis/func_context.h"

#include <gtest/gtest.h>

#include <map>

#include "qrvvesmar/error.h"

namespace qrv::analysis {
namespace {

// Records what is written, in order; refuses the names it is told to.
class RecordingFuncInfo : public FuncInfo {
  public:
    Variant Properties(const std::string& name) const override {
        auto it = values.find(name);
        // A name that was never written reads back as an empty Variant.
        return it == values.end() ? Variant() : it->second;
    }
    void SetProperties(const std::string& name, const Variant& value) override {
        // The throw stands for a driver without that property; the refused name is kept out of
        // order.
        if (name == refused) throw Error(438, "Object doesn't support this property");
        order.push_back(name);
        values[name] = value;
    }
    Variant GetInfoToShow(const std::string&, const std::string&, const std::string&) override {
        return Variant();
    }

    std::vector<std::string> order;
    std::map<std::string, Variant> values;
    std::string refused;
};

class FuncContextTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearFuncProperties(); }
    void TearDown() override { ClearFuncProperties(); }
    RecordingFuncInfo driver;
};

TEST_F(FuncContextTest, WritesElevenValuesInOrderWithDefaults) {
    // An accepted key returns an empty string, and "rptyear" matches RptYear regardless of case.
    EXPECT_EQ(SetFuncProperty("rptyear", Variant("2001")), "");
    SetFuncProperty("CurPropsString", Variant("DSN=a;"));
    SetFuncProperty("RPTTYPE", Variant(2.5));  // whole number, half to even
    // An unknown key adds nothing, so exactly eleven names are written.
    SetFuncProperty("NoSuchKey", Variant("x"));
    ApplyFuncProperties(driver);
    EXPECT_EQ(driver.order, (std::vector<std::string>{
                                "DefPropsString", "XwsPagePropsString", "CurPropsString", "RptYear",
                                "RptPeriod", "RptBeginDate", "RptEndDate", "IncludeVoucher",
                                "RptEndPeriod", "RptCurCurrency", "RptType"}));
    EXPECT_EQ(driver.values["RptYear"], Variant(std::int32_t{2001}));
    EXPECT_EQ(driver.values["CurPropsString"], Variant("DSN=a;"));
    EXPECT_EQ(driver.values["RptType"], Variant(std::int32_t{2}));
    // Properties never set get defaults: 0 for the period and an empty string for the property
    // strings.
    EXPECT_EQ(driver.values["RptPeriod"], Variant(std::int32_t{0}));
    EXPECT_EQ(driver.values["DefPropsString"], Variant(""));
}

TEST_F(FuncContextTest, SwallowsValuesItCannotKeepAndPropertiesTheDriverRefuses) {
    SetFuncProperty("RptPeriod", Variant(std::int32_t{4}));
    SetFuncProperty("RptPeriod", Variant("four"));  // not a number: the 4 stays
    SetFuncProperty("RptBeginDate", Variant::Null());
    driver.refused = "RptYear";
    ApplyFuncProperties(driver);
    // Ten, because the refused RptYear is skipped while the other ten are still written.
    EXPECT_EQ(driver.order.size(), 10u);
    EXPECT_EQ(driver.values["RptPeriod"], Variant(std::int32_t{4}));
    // A Null value is written as an empty string.
    EXPECT_EQ(driver.values["RptBeginDate"], Variant(""));
}

}  // namespace
}  // namespace qrv::analysis
