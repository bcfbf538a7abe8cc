// SheetModel: one sheet of the engine's workbook as a table for a view.
// Cells are read only when the view paints them, so a sheet of any size
// opens without a widget or an item per cell. Columns are headed by their
// letters, rows by their numbers; a cell shows its formula as written
// ("=SUM(D2:H2)") or its value as text.
#pragma once

#include <QAbstractTableModel>
#include <memory>

#include "platform/spreadsheet.h"

namespace qrv::gui {

class SheetModel : public QAbstractTableModel {
  public:
    // Shows sheet `sheet_index` (from 1) of `book`, with a margin of empty
    // rows and columns past its last ones to pick a cell in. REQUIRES: the
    // book outlives the model; Reload after its content is replaced.
    SheetModel(Spreadsheet& book, long sheet_index, QObject* parent = nullptr);

    // Reads the sheet anew (its size and cells), after the book changed.
    void Reload();
    long SheetIndex() const { return sheet_index_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    Spreadsheet& book_;
    long sheet_index_;
    std::unique_ptr<Sheet> sheet_;
    int rows_ = 0;
    int cols_ = 0;
};

}  // namespace qrv::gui
