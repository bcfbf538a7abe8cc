/*
 * Gives each thread one ModuleState, made on first use, and sets up the report-function driver
 * objects in it through the global object factory.
 */
#include "entry/module_state.h"

#include "platform/object_factory.h"
#include "services/login_context.h"

namespace qrv {

ModuleState& State() {
    thread_local ModuleState state;
    return state;
}

void InitFuncDriver() {
    ModuleState& state = State();
    ObjectFactory& factory = GlobalObjectFactory();
    if (!state.goFuncInfo) state.goFuncInfo = factory.Create<FuncInfo>("QRVFuncDriver2.FuncInfo");
    // The properties are set again on every call, even when the driver was kept.
    state.goFuncInfo->SetProperties("DefPropsString", Variant(GetPropsString()));
    state.goFuncGlobal = factory.Create<GlobalObj>("QRVFuncDriver2.GlobalObj");
}

}  // namespace qrv
