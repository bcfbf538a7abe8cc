// WriteXlsx: writes the sheets first (they intern the texts and styles in
// use), then the styles, shared strings, workbook, relationships and content
// types, and the parts carried through; then zips them.
#include <set>

#include "sheet/xlsx.h"
#include "sheet/xlsx_content_types.h"
#include "sheet/xlsx_relationships.h"
#include "sheet/xlsx_sheet_writer.h"
#include "sheet/xlsx_workbook_part.h"
#include "sheet/zip_writer.h"

namespace qrv::sheet {
namespace {

constexpr const char* kWorkbookPath = "xl/workbook.xml";

class PackageWriter {
  public:
    explicit PackageWriter(const Workbook& book) : book_(book), styles_(book) {}

    std::vector<std::uint8_t> Write() {
        Relationships relationships = book_.workbook_relationships;
        std::vector<std::string> sheet_ids;
        for (const auto& sheet : book_.sheets) {
            std::string path = "xl/worksheets/sheet" + std::to_string(sheet->index() + 1) + ".xml";
            sheet_ids.push_back(Link(relationships, rel::kWorksheet, path));
            Add(path, content_type::kWorksheet,
                WriteSheet(book_, sheet->index(), strings_, styles_));
            if (!sheet->relationships.empty())
                Add(rel::PartPath(path), "", rel::Write(sheet->relationships));
        }
        Add("xl/styles.xml", content_type::kStyles, styles_.Write());
        Link(relationships, rel::kStyles, "xl/styles.xml");
        Add("xl/sharedStrings.xml", content_type::kSharedStrings, strings_.Write());
        Link(relationships, rel::kSharedStrings, "xl/sharedStrings.xml");
        Add(kWorkbookPath, content_type::kWorkbook, WriteWorkbookPart(book_, sheet_ids));
        Add(rel::PartPath(kWorkbookPath), "", rel::Write(relationships));
        Relationships package = book_.package_relationships;
        Link(package, rel::kOfficeDocument, kWorkbookPath);
        Add("_rels/.rels", "", rel::Write(package));
        for (const auto& sheet : book_.sheets)
            for (const auto& [path, bytes] : sheet->related_parts) AddKept(path, bytes);
        for (const auto& [path, bytes] : book_.passthrough_parts) AddKept(path, bytes);
        parts_.insert(parts_.begin(),
                      {std::string(content_type::kPart), WriteContentTypes(types_)});
        return WriteZip(parts_);
    }

  private:
    static std::string Link(Relationships& relationships, std::string_view kind,
                            const std::string& path) {
        std::string id = rel::FreeId(relationships);
        relationships[id] = Relationship{rel::TypeUri(kind), path, false};
        return id;
    }

    // Adds a part; "" as the type for a relationship part (a default type).
    void Add(const std::string& path, std::string_view type, std::string bytes) {
        if (!written_.insert(path).second) return;
        if (!type.empty()) types_[path] = type;
        parts_.emplace_back(path, std::move(bytes));
    }

    void AddKept(const std::string& path, const std::string& bytes) {
        auto type = book_.part_types.find(path);
        Add(path, type == book_.part_types.end() ? "" : type->second, bytes);
    }

    const Workbook& book_;
    SharedStringWriter strings_;
    StyleWriter styles_;
    ZipEntries parts_;
    std::set<std::string> written_;
    std::map<std::string, std::string> types_;
};

}  // namespace

std::vector<std::uint8_t> WriteXlsx(const Workbook& book) { return PackageWriter(book).Write(); }

}  // namespace qrv::sheet
