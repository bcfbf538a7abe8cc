// The module-level state that every ReportAna instance, dialog and tool of
// one thread shares. Each thread has its own copy, so no lock is needed.
#pragma once

#include <memory>

#include "entry/frm_xws.h"
#include "platform/servers.h"
#include "qrvvesmar/variant.h"

namespace qrv {

struct ModuleState {
    std::unique_ptr<FrmXws> gfrmHost;  // the hidden host form of the current instance
    Variant gvResult;                  // the shared result slot
    long glSheetIndex = 0;
    long glStartRow = 0;
    long glStartCol = 0;
    std::unique_ptr<FuncInfo> goFuncInfo;     // created once, kept
    std::unique_ptr<GlobalObj> goFuncGlobal;  // created anew by each InitFuncDriver
};

// This thread's state.
ModuleState& State();

// Creates the report-function driver once and gives it the login context;
// creates the driver's globals anew.
void InitFuncDriver();

}  // namespace qrv
