// The report-function context: eleven values the component keeps and hands to
// the report-function driver (FuncInfo) before it asks the driver for lists.
#pragma once

#include <string>

#include "platform/servers.h"
#include "qrvvesmar/variant.h"

namespace qrv::analysis {

// Keeps one context value of the calling thread. The name is compared without
// regard to case with "CURPROPSSTRING", "DEFPROPSSTRING",
// "XWSPAGEPROPSSTRING", "RPTYEAR", "RPTPERIOD", "RPTBEGINDATE", "RPTENDDATE",
// "INCLUDEVOUCHER", "RPTENDPERIOD", "RPTCURCURRENCY", "RPTTYPE"; other names
// are ignored. "RptYear", "RptPeriod", "RptEndPeriod" and "RptType" are kept
// as whole numbers, the others as texts; a value that cannot be converted
// leaves the kept one as it was. Never raises; returns "".
std::string SetFuncProperty(const std::string& name, const Variant& value);

// Writes the eleven kept values of the calling thread into `func_info`
// ("DefPropsString", "XwsPagePropsString", "CurPropsString", "RptYear",
// "RptPeriod", "RptBeginDate", "RptEndDate", "IncludeVoucher",
// "RptEndPeriod", "RptCurCurrency", "RptType", in that order); a value never
// set is "" or 0. A property the driver refuses is skipped. Never raises.
void ApplyFuncProperties(FuncInfo& func_info);

// Forgets every kept value of the calling thread.
void ClearFuncProperties();

}  // namespace qrv::analysis
