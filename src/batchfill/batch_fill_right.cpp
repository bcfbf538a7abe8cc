/*
 * Asks platform servers, made through the global object factory, about the logged-in user: whether
 * the security server grants the batch-fill right, and the PropsString of an account set picked by
 * its name.
 */
#include "batchfill/batch_fill_right.h"

#include <cstdint>

#include "platform/object_factory.h"
#include "platform/servers.h"
#include "platform/text.h"
#include "services/login_context.h"

namespace qrv {
namespace {

// The security object and right of batch filling; their meaning belongs to
// the security server.
constexpr std::int32_t kBatchFillObjectType = 126;
constexpr std::int32_t kBatchFillObjectId = 3;
constexpr std::int32_t kBatchFillAccess = 0x20000;

}  // namespace

bool HasBatchFillRight() {
    try {
        auto security = GlobalObjectFactory().Create<SecurityInfo>(progid::kSecurityInfo);
        return security->AccessCheck(GetPropsString(), kBatchFillObjectType, kBatchFillObjectId,
                                     kBatchFillAccess);
    } catch (const std::exception&) {
        // Any exception, whether from creating the server or from the check itself, counts as no
        // right.
        return false;
    }
}

std::string GetAcctSetProps(const std::string& sPropsString, const std::string& sAcctSetName) {
    try {
        auto sets = GlobalObjectFactory().Create<MultiAccountInfo>(progid::kMultiAccountInfo);
        RecordList list = sets->GetListByUser(sPropsString);
        std::string wanted = text::UCase(sAcctSetName);
        for (long i = list.LowerBound(); i <= list.UpperBound(); ++i) {
            const RecordItem& set = list.Item(i);
            // Only the listed name is trimmed; the wanted name is upper-cased as given, so blanks
            // around it make every comparison fail.
            if (text::UCase(text::Trim(set.Field("FName").ToText())) == wanted)
                return set.Field("FPropsString").ToText();
        }
    } catch (const std::exception&) {
        // Any failure gives the empty text.
    }
    return "";
}

}  // namespace qrv
