/*
 * Builds its statements from the table and id-field names fixed at construction. Caller text
 * reaches them only as bound parameters, and the filter is first reduced to a numeric parent id.
 * Each call opens its own session from the PropsString.
 */
#include "suite/hierarchy_table.h"

namespace qrv::suite {

Recordset HierarchyTable::List(const std::string& props, const std::string& filter) const {
    LedgerSession s = access_.Open(props);
    std::string sql = R"(SELECT code AS "FNumber", name AS "FName", level AS "FLevel",
                                is_detail AS "FDetail" FROM )" +
                      table_;
    // An empty filter lists the whole table; any other filter must parse, or ParseParentFilter
    // raises before a query runs.
    RecordTable t = filter.empty() ? s.db->Query(sql + " ORDER BY code", {})
                                   : s.db->Query(sql + " WHERE parent_id = $1 ORDER BY code",
                                                 {Variant(ParseParentFilter(filter))});
    return ToRecordset(std::move(t), {"FDetail"});
}

RecordItem HierarchyTable::Detail(const std::string& props, const std::string& code) const {
    LedgerSession s = access_.Open(props);
    RecordTable t = s.db->Query("SELECT id AS \"" + id_field_ +
                                    R"(", name AS "FName", level AS "FLevel",
                                    is_detail AS "FDetail" FROM )" +
                                    table_ + " WHERE code = $1",
                                {Variant(code)});
    // An empty result raises with a text such as the table name, "code" and the code asked for.
    return ToSingleRecord(std::move(t), {"FDetail"}, table_ + " code " + code);
}

}  // namespace qrv::suite
