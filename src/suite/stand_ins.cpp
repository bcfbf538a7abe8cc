/*
 * Fills an ObjectFactory with creators for five service classes, each keyed by its ProgID
 * constant, so the factory can build any of them by name.
 */
#include "suite/stand_ins.h"

#include "suite/blob_kit.h"
#include "suite/form_font.h"
#include "suite/lang_info.h"
#include "suite/resource_loader.h"
#include "suite/shared_props.h"

namespace qrv::suite {
namespace {

template <class T>
void RegisterOne(ObjectFactory& factory, const char* prog_id) {
    // The lambda captures nothing, so each call of the registered creator returns a new
    // default-constructed T.
    factory.Register(prog_id, [] { return std::make_unique<T>(); });
}

}  // namespace

void RegisterServiceStandIns(ObjectFactory& factory) {
    RegisterOne<ShareProps>(factory, kSharePropsProgId);
    RegisterOne<LangInfo>(factory, kLangInfoProgId);
    RegisterOne<ResLoader>(factory, kResLoaderProgId);
    RegisterOne<FrmResLoader>(factory, kFrmResLoaderProgId);
    RegisterOne<BlobKitCtrl>(factory, kBlobKitProgId);
}

}  // namespace qrv::suite
