// The fixture of the expansion tests: the demo ledger, and one workbook whose
// first sheet a batch fill writes to from B2.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "batchfill/batch_fill_writer.h"
#include "expansion/expandable_check.h"
#include "expansion/item_expansion.h"
#include "platform/object_factory.h"
#include "services/report_props.h"
#include "sheet/xws_control.h"
#include "suite/ledger_servers.h"
#include "suite/ledger_setup.h"
#include "suite/stand_ins.h"

namespace qrv::expansion {

using batchfill::FillLayout;
using batchfill::FillRow;
using Strings = std::vector<std::string>;

class ExpansionTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ =
            std::filesystem::temp_directory_path() / ("qrv_expansion_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        suite::BuildDemoLedger(Ledger(), 0);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
    static suite::LedgerLocation Ledger() {
        return suite::TargetLocation((dir_ / "ledger.db").string(), "public");
    }

    void SetUp() override {
        suite::RegisterServiceStandIns(GlobalObjectFactory());
        suite::RegisterLedgerServers(GlobalObjectFactory());
        props_ = suite::LocationProps(Ledger()) + "UserName=admin";
        sheet_ = book_.SheetList().Item(1);
        sheet_->SetMaxRowCol(12, 10);
    }

    // Fills `rows` from B2 with the types Y and JF, as expandable; the
    // source names the account set.
    void Fill(const std::vector<FillRow>& rows, bool across = false,
              const std::string& func = "ACCT", const std::string& source = "") {
        FillLayout layout;
        layout.row = 2;
        layout.col = 2;
        layout.across = across;
        layout.expand = true;
        layout.indent = 2;
        layout.function = func;
        layout.headers[0] = "科目代码";
        layout.headers[1] = "科目名称";
        layout.headers[2] = "核算项目代码";
        layout.headers[3] = "核算项目名称";
        for (const char* code : {"Y", "JF"})
            layout.types.push_back(
                {code, code, "\"" + std::string(code) + "\",\"\",0,0,0,\"" + source + "\")"});
        SetRptProp("RptBatchFillCell", Variant(batchfill::WriteBatchFill(*sheet_, layout, rows)),
                   book_, 1);
    }

    // Checks cell (row, col) and expands it; false when it is not expandable.
    bool Expand(long row, long col) {
        HeaderPositions positions;
        if (!CheckExpandable(book_, 1, row, col, positions)) return false;
        ItemExpansion expansion(*sheet_, positions, row, col, props_);
        if (!expansion.Locate()) return false;
        expansion.Expand();
        return true;
    }

    // Each non-empty cell of one column from row 2 down, as "row:text" (or
    // "row:formula").
    Strings Column(long col) {
        Strings cells;
        for (long r = 2; r <= sheet_->MaxRow(); ++r) {
            std::string f = sheet_->Cells(r, col)->Formula();
            if (!f.empty()) cells.push_back(std::to_string(r) + ":" + f);
        }
        return cells;
    }

    inline static std::filesystem::path dir_;
    std::string props_;
    sheet::XwsControl book_;
    std::unique_ptr<Sheet> sheet_;
};

inline FillRow Account(const char* code, const char* name, const char* tag) {
    return {code, name, "", "", code, false, false, tag};
}

}  // namespace qrv::expansion
