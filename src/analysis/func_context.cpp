#include "analysis/func_context.h"

#include <array>

#include "platform/text.h"

namespace qrv::analysis {
namespace {

struct Slot {
    const char* property;  // the name written to the driver
    bool whole_number;     // kept as a Long, else as a text
};

// In the order ApplyFuncProperties writes them.
constexpr std::array<Slot, 11> kSlots = {{
    {"DefPropsString", false},
    {"XwsPagePropsString", false},
    {"CurPropsString", false},
    {"RptYear", true},
    {"RptPeriod", true},
    {"RptBeginDate", false},
    {"RptEndDate", false},
    {"IncludeVoucher", false},
    {"RptEndPeriod", true},
    {"RptCurCurrency", false},
    {"RptType", true},
}};

using Values = std::array<Variant, kSlots.size()>;

Values& ThreadValues() {
    thread_local Values values;
    return values;
}

Variant Unset(const Slot& slot) { return slot.whole_number ? Variant(0) : Variant(""); }

}  // namespace

std::string SetFuncProperty(const std::string& name, const Variant& value) {
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        if (!text::EqualsNoCase(name, kSlots[i].property)) continue;
        try {
            ThreadValues()[i] =
                kSlots[i].whole_number ? Variant(value.ToLong()) : Variant(value.ToText());
        } catch (const std::exception&) {
            // A value without a text or number form leaves the kept one.
        }
    }
    return "";
}

void ApplyFuncProperties(FuncInfo& func_info) {
    const Values& values = ThreadValues();
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        try {
            func_info.SetProperties(kSlots[i].property,
                                    values[i].IsEmpty() ? Unset(kSlots[i]) : values[i]);
        } catch (const std::exception&) {
            // The driver refused this one; the others are still written.
        }
    }
}

void ClearFuncProperties() { ThreadValues() = Values{}; }

}  // namespace qrv::analysis
