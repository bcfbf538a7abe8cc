// ReadXlsx: opens the archive, follows the package's relationships from the
// root to the workbook, its styles, shared strings and sheets, and keeps
// every other part to be written back unchanged. Parts are inflated when
// they are needed; worksheets are parsed as they are inflated.
#include <future>
#include <optional>
#include <set>

#include "sheet/xlsx.h"
#include "sheet/xlsx_content_types.h"
#include "sheet/xlsx_error.h"
#include "sheet/xlsx_relationships.h"
#include "sheet/xlsx_shared_strings.h"
#include "sheet/xlsx_sheet_reader.h"
#include "sheet/xlsx_styles.h"
#include "sheet/xlsx_workbook_part.h"
#include "sheet/zip_reader.h"

namespace qrv::sheet {
namespace {

class PackageReader {
  public:
    PackageReader(const std::uint8_t* data, std::size_t size) : zip_(data, size) {}

    std::unique_ptr<Workbook> Read() {
        types_ = ContentTypes::Read(Required(std::string(content_type::kPart)));
        std::string workbook_path = ReadPackageRelationships();
        Relationships relationships = ReadRelationshipsOf(workbook_path);
        std::vector<std::uint32_t> cell_styles;
        std::optional<std::string> strings_part;  // none: the package has no shared strings
        for (const auto& [id, r] : relationships) {
            if (r.external) continue;
            if (rel::Is(r, rel::kStyles)) cell_styles = ReadStyles(Required(r.target), *book_);
            if (rel::Is(r, rel::kSharedStrings)) strings_part = Required(r.target);
            if (rel::Is(r, rel::kCalcChain)) consumed_.insert(r.target);  // positions: dropped
        }
        // The shared strings are parsed on a thread of their own while the
        // sheets are read; the sheets' cells get them afterwards.
        auto strings = std::async(std::launch::async, [part = std::move(strings_part)]() mutable {
            StringPool texts = part ? ReadSharedStrings(*part) : StringPool();
            part.reset();  // the part's bytes go as soon as they are read
            return texts;
        });
        std::vector<SheetEntry> sheets =
            ReadWorkbookPart(Required(workbook_path), workbook_path, *book_);
        if (sheets.empty()) FailRead("it has no sheets");
        GridBudget budget;
        SheetInputs inputs{cell_styles, budget};
        for (const SheetEntry& entry : sheets) ReadOneSheet(entry, relationships, inputs);
        ResolveTexts(strings.get());
        KeepWorkbookRelationships(relationships);
        KeepRemainingParts();
        return std::move(book_);
    }

    // Appends the shared strings to the workbook's texts and points the
    // cells that name them there.
    void ResolveTexts(StringPool shared) {
        std::uint32_t first = book_->strings.Append(shared);
        for (const auto& sheet : book_->sheets) ResolveSharedStrings(*sheet, first, shared.size());
    }

    std::vector<std::string> SheetNames() {
        std::string workbook_path = ReadPackageRelationships();
        std::vector<std::string> names;
        for (const SheetEntry& entry :
             ReadWorkbookPart(Required(workbook_path), workbook_path, *book_))
            names.push_back(entry.name);
        return names;
    }

  private:
    // Marks a part as read; raises when the package has no such part.
    void Consume(const std::string& path) {
        if (!Exists(path)) FailRead("the package has no part \"" + path + "\"");
        consumed_.insert(path);
    }

    // The bytes of a part, inflated for the one reader that needs them.
    std::string Required(const std::string& path) {
        Consume(path);
        return zip_.Read(path);
    }

    bool Exists(const std::string& path) const { return zip_.Has(path); }

    Relationships ReadRelationshipsOf(const std::string& part) {
        std::string path = rel::PartPath(part);
        return Exists(path) ? rel::Read(Required(path), part) : Relationships{};
    }

    // The package's relationships other than the workbook are kept; returns
    // the workbook's path.
    std::string ReadPackageRelationships() {
        std::string workbook_path;
        for (auto& [id, r] : rel::Read(Required("_rels/.rels"), "")) {
            if (!r.external && rel::Is(r, rel::kOfficeDocument))
                workbook_path = r.target;
            else if (r.external || Exists(r.target))
                book_->package_relationships[id] = r;
        }
        if (workbook_path.empty()) FailRead("the package does not name its workbook part");
        return workbook_path;
    }

    void ReadOneSheet(const SheetEntry& entry, const Relationships& relationships,
                      const SheetInputs& inputs) {
        auto found = relationships.find(entry.relationship_id);
        if (found == relationships.end() || found->second.external)
            FailRead("the sheet \"" + entry.name + "\" has no part");
        if (!rel::Is(found->second, rel::kWorksheet))
            FailRead("the sheet \"" + entry.name + "\" is not a worksheet (chart and dialog " +
                     "sheets are not supported)");
        const std::string& path = found->second.target;
        Worksheet& sheet = book_->AddSheet(entry.name);
        sheet.state = entry.state;
        Consume(path);
        SheetPartReader reader(path, inputs, *book_, sheet.index());
        zip_.Stream(path, [&](std::string_view piece) { reader.Feed(piece); });
        reader.Finish();
        for (auto& [id, r] : ReadRelationshipsOf(path)) {
            if (!r.external && !Exists(r.target)) continue;
            if (!r.external && !consumed_.count(r.target)) {
                sheet.related_parts[r.target] = zip_.Read(r.target);
                Keep(r.target);
            }
            sheet.relationships[id] = r;
        }
    }

    void KeepWorkbookRelationships(const Relationships& relationships) {
        for (const auto& [id, r] : relationships) {
            bool modeled = rel::Is(r, rel::kWorksheet) || rel::Is(r, rel::kStyles) ||
                           rel::Is(r, rel::kSharedStrings) || rel::Is(r, rel::kCalcChain);
            if (!modeled && (r.external || Exists(r.target))) book_->workbook_relationships[id] = r;
        }
    }

    // Marks a part as carried through with its content type.
    void Keep(const std::string& path) {
        consumed_.insert(path);
        book_->part_types[path] = types_.TypeOf(path);
    }

    // Parts nothing above read are carried through; an entry without a
    // content type is not a part and is left out.
    void KeepRemainingParts() {
        for (const auto& [path, index] : zip_.entries()) {
            if (consumed_.count(path) || types_.TypeOf(path).empty()) continue;
            book_->passthrough_parts[path] = zip_.Read(path);
            Keep(path);
        }
    }

    ZipReader zip_;
    std::set<std::string> consumed_;
    ContentTypes types_;
    std::unique_ptr<Workbook> book_ = std::make_unique<Workbook>();
};

}  // namespace

std::unique_ptr<Workbook> ReadXlsx(const std::uint8_t* data, std::size_t size) {
    return PackageReader(data, size).Read();
}

std::vector<std::string> ReadXlsxSheetNames(const std::uint8_t* data, std::size_t size) {
    return PackageReader(data, size).SheetNames();
}

}  // namespace qrv::sheet
