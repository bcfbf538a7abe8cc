// A small analysed sheet in an in-memory control, and a recording message
// service for the messages the analysis shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "platform/message_service.h"
#include "sheet/a1.h"
#include "sheet/xws_control.h"

namespace qrv::analysis::testing {

// Installs a recording message service for the life of the object.
class RecordedMessages {
  public:
    RecordedMessages() {
        auto service = std::make_unique<RecordingMessageService>();
        recording_ = service.get();
        previous_ = InstallMessageService(std::move(service));
    }
    ~RecordedMessages() { InstallMessageService(std::move(previous_)); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    const std::vector<std::string>& messages() const { return recording_->messages; }

  private:
    RecordingMessageService* recording_;
    std::unique_ptr<MessageService> previous_;
};

class SheetTest : public ::testing::Test {
  protected:
    SheetTest() : sheet(control.SheetList().Item(1)) {}

    // Writes a formula ("=...") or a value ("'text", "12.5", "title") at `cell`.
    void Put(const std::string& cell, const std::string& text) {
        auto range = At(cell);
        if (!text.empty() && text[0] == '=')
            range->SetFormula(text);
        else
            range->SetCellValue(Variant(text));
    }

    // The formula of a formula cell, else the value as text.
    std::string Get(const std::string& cell) { return At(cell)->Formula(); }

    std::unique_ptr<Range> At(const std::string& cell) {
        auto pos = *sheet::ParseCellName(cell);
        return sheet->Cells(static_cast<long>(pos.row), static_cast<long>(pos.col));
    }

    // Gives the sheet `rows` rows and `cols` columns.
    void Size(long rows, long cols) { sheet->SetMaxRowCol(rows, cols); }

    qrv::sheet::XwsControl control;
    std::unique_ptr<Sheet> sheet;
    RecordedMessages recorded;
    AnalysisState state;
};

}  // namespace qrv::analysis::testing
