/*
 * Answers the hidden form's spreadsheet events: it agrees to a merge being cut and clears the
 * values it is asked for.
 */
#include "entry/frm_xws.h"

namespace qrv {

void FrmXws::Notify(const std::string& kind, const std::string& sub_kind, const Variant&,
                    const Variant&, const Variant&, Variant& answer) {
    if (kind == "Query" && sub_kind == "CrashMerge") answer = Variant(true);
}

void FrmXws::ValuesRequest(const std::string&, const std::string&, Variant& values) {
    if (values.type() != Variant::Type::Array) return;
    VariantArray& array = values.MutableArray();
    // Only an array whose second dimension includes 1 is touched. Column 1 of every row becomes
    // Empty.
    if (array.Lower(2) > 1 || array.Upper(2) < 1) return;
    for (long i = array.Lower(1); i <= array.Upper(1); ++i) array.At(i, 1) = Variant();
}

}  // namespace qrv
