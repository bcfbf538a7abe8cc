// A range of cells, whole rows or whole columns of one sheet, seen through
// the control.
#pragma once

#include "platform/spreadsheet.h"
#include "sheet/a1.h"
#include "sheet/xws_control.h"

namespace qrv::sheet {

class XwsRange : public Range {
  public:
    enum class Shape { Cells, EntireRows, EntireCols };

    XwsRange(XwsControl& control, int sheet, Shape shape, CellArea area)
        : control_(control), sheet_(sheet), shape_(shape), area_(area) {}

    std::string Formula() const override;
    void SetFormula(const std::string& formula) override;
    Variant CellValue() const override;
    void SetCellValue(const Variant& value) override;
    Variant HasFormula() const override;
    std::string NumberFormat() const override;
    void SetNumberFormat(const std::string& format) override;
    std::string HorizontalAlignment() const override;
    void SetHorizontalAlignment(const std::string& alignment) override;
    std::string VerticalAlignment() const override;
    void SetVerticalAlignment(const std::string& alignment) override;
    Variant ColumnWidth() const override;
    void SetColumnWidth(const Variant& width) override;
    std::unique_ptr<Range> EntireColumn() const override;
    std::unique_ptr<Range> EntireRow() const override;
    void Insert(const Variant& shift, const Variant& origin) override;
    void Delete(const Variant& shift) override;
    void Copy() override;
    void PasteSpecial(const std::string& paste) override;

  private:
    Worksheet& sheet() const { return *control_.book().sheets[sheet_]; }
    const CellStyle& FirstStyle() const;
    // Applies `change` to the style of every cell of the range, and of the
    // row or column formats of whole lines.
    template <typename Change>
    void ChangeStyle(Change change);
    void EditLines(bool insert);
    // Asks the host form before a deletion cuts a merged range in part, and
    // raises when it does not agree.
    void AskBeforeCuttingMerges(const StructureEdit& edit);
    void PasteFormats(const XwsControl::Clipboard& clip, const std::array<std::int64_t, 4>& source);

    XwsControl& control_;
    int sheet_;
    Shape shape_;
    CellArea area_;
};

}  // namespace qrv::sheet
