// WriteXlsx: lists the package's parts and zips them. The sheets come first
// and are produced as the archive is written (they intern the texts and
// styles in use); the styles and shared strings after them are written when
// their turn comes; then the workbook, relationships and content types, and
// the parts carried through.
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
    explicit PackageWriter(const Workbook& book)
        : book_(book), strings_(book.strings), styles_(book) {}

    std::vector<std::uint8_t> Write() {
        Relationships relationships = book_.workbook_relationships;
        std::vector<std::string> sheet_ids;
        for (const auto& sheet : book_.sheets) {
            std::string path = "xl/worksheets/sheet" + std::to_string(sheet->index() + 1) + ".xml";
            sheet_ids.push_back(Link(relationships, rel::kWorksheet, path));
            auto writer =
                std::make_unique<SheetPartWriter>(book_, sheet->index(), strings_, styles_);
            Produce(path, content_type::kWorksheet, [w = writer.get()] { return w->Next(); });
            sheet_writers_.push_back(std::move(writer));
            if (!sheet->relationships.empty())
                Add(rel::PartPath(path), "", rel::Write(sheet->relationships));
        }
        Produce("xl/styles.xml", content_type::kStyles,
                WhenItsTurnComes([this] { return styles_.Write(); }));
        Link(relationships, rel::kStyles, "xl/styles.xml");
        Produce("xl/sharedStrings.xml", content_type::kSharedStrings,
                [this] { return strings_.Next(); });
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
                      {std::string(content_type::kPart), WriteContentTypes(types_), nullptr});
        return WriteZip(std::move(parts_));
    }

  private:
    static std::string Link(Relationships& relationships, std::string_view kind,
                            const std::string& path) {
        std::string id = rel::FreeId(relationships);
        relationships[id] = Relationship{rel::TypeUri(kind), path, false};
        return id;
    }

    // A producer that writes the whole part on its first call: after the
    // sheets, whose cells decide what it holds.
    static std::function<std::string_view()> WhenItsTurnComes(std::function<std::string()> write) {
        return [write = std::move(write), text = std::string(),
                done = false]() mutable -> std::string_view {
            if (done) return {};
            done = true;
            text = write();
            return text;
        };
    }

    // Adds a part; "" as the type for a relationship part (a default type).
    void Add(const std::string& path, std::string_view type, std::string bytes) {
        if (!Listed(path, type)) return;
        parts_.push_back({path, std::move(bytes), nullptr});
    }

    void Produce(const std::string& path, std::string_view type,
                 std::function<std::string_view()> produce) {
        if (!Listed(path, type)) return;
        parts_.push_back({path, std::string(), std::move(produce)});
    }

    // Lists a part with its type; false when it is listed already.
    bool Listed(const std::string& path, std::string_view type) {
        if (!written_.insert(path).second) return false;
        if (!type.empty()) types_[path] = type;
        return true;
    }

    void AddKept(const std::string& path, const std::string& bytes) {
        auto type = book_.part_types.find(path);
        Add(path, type == book_.part_types.end() ? "" : type->second, bytes);
    }

    const Workbook& book_;
    SharedStringWriter strings_;
    StyleWriter styles_;
    std::vector<std::unique_ptr<SheetPartWriter>> sheet_writers_;
    std::vector<ZipPart> parts_;
    std::set<std::string> written_;
    std::map<std::string, std::string> types_;
};

}  // namespace

std::vector<std::uint8_t> WriteXlsx(const Workbook& book) { return PackageWriter(book).Write(); }

}  // namespace qrv::sheet
