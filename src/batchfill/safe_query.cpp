/*
 * Refuses any query text that contains a write keyword and runs the rest on the retrieval server.
 * The server's record list becomes a two-dimensional table: row 0 holds the field names, and rows
 * 1 onward hold each record's values as text. Any failure becomes a message to the user and a
 * false result. The caller gets a table only when records with fields came back.
 */
#include "batchfill/safe_query.h"

#include "platform/object_factory.h"
#include "platform/servers.h"
#include "platform/text.h"
#include "services/translate.h"

namespace qrv::batchfill {
namespace {

struct Guard {
    const char* keyword;
    const char* message;
};
// Each keyword is matched as a substring of the upper-cased query, in this order, and the first
// hit gives the message shown.
constexpr Guard kGuards[] = {
    {"INSERT", "不得进行新增记录的操作！"},     {"DELETE", "不得进行删除记录的操作！"},
    {"UPDATE", "不得进行修改记录的操作！"},     {"CREATE", "不得进行创建数据库对象的操作！"},
    {"DROP", "不得进行删去数据库对象的操作！"},
};

// The numbers the ledger's servers raise (OLE DB codes).
constexpr long kTableNotFound = 0x80040E37L;
constexpr long kCommandFailed = 0x80040E14L;
constexpr long kPermissionDenied = 0x80040E09L;

// What the user is told about a failed query. A mistyped query is a syntax
// error; a query the database refuses to run because it would write says
// so, and one that ran into a limit or found no database gives the reason.
std::string FailureMessage(const Error& e) {
    // Server errors with a known number get their own message; any other number shows the error's
    // description.
    switch (e.number()) {
        case kTableNotFound:
            return TransText("数据库对象不存在！");
        case kCommandFailed:
            return TransText("SQL语法错误！");
        case kPermissionDenied:
            return TransText("只能执行读取数据的查询！");
        default:
            return TransText("查询失败：") + e.description();
    }
}

}  // namespace

// Returns an empty text when no keyword occurs anywhere in the query.
std::string GuardMessage(const std::string& sql) {
    const std::string upper = text::UCase(sql);
    for (const Guard& guard : kGuards)
        if (upper.find(guard.keyword) != std::string::npos) return guard.message;
    return "";
}

bool RunSafeQuery(const std::string& sPropsString, const std::string& sSql, Variant& vResult,
                  MessageService& messages) {
    // A refused query never reaches the server.
    if (const std::string refused = GuardMessage(sSql); !refused.empty()) {
        messages.ShowMessage(TransText(refused));
        return false;
    }
    try {
        auto server = GlobalObjectFactory().Create<SrvRptRetrieve>(progid::kSrvRptRetrieve);
        RecordList list;
        const bool answer = server->GetSqlExecResult(sPropsString, sSql, list);
        // With no records, or no fields in the first record, vResult is left as it was and only
        // the server's answer is returned.
        if (list.UpperBound() < list.LowerBound()) return answer;
        const long fields = list.Item(list.LowerBound()).FieldCount();
        if (fields <= 0) return answer;
        const long records = list.UpperBound() - list.LowerBound() + 1;
        // Rows run from 0 to records and columns from 0 to fields minus 1. The first record's
        // field count sets the width, and longer records are cut to it. Example: 3 records of 4
        // fields give rows 0 to 3 and columns 0 to 3.
        VariantArray table(0, records, 0, fields - 1);
        const RecordItem& first = list.Item(list.LowerBound());
        for (long f = 1; f <= fields; ++f) table.At(0, f - 1) = Variant(first.FieldName(f));
        for (long r = 0; r < records; ++r) {
            const RecordItem& record = list.Item(list.LowerBound() + r);
            for (long f = 1; f <= record.FieldCount() && f <= fields; ++f) {
                const Variant& value = record.Field(record.FieldName(f));
                // Null values are not written, so that cell keeps the table's initial value.
                if (!value.IsNull()) table.At(r + 1, f - 1) = Variant(value.ToText());
            }
        }
        vResult = Variant(std::move(table));
        return answer;
    } catch (const Error& e) {
        messages.ShowMessage(FailureMessage(e));
        return false;
    } catch (const std::exception& e) {
        messages.ShowMessage(TransText("查询失败：") + e.what());
        return false;
    }
}

}  // namespace qrv::batchfill
