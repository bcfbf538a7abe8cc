// The positioned parts of a kept sheet element: their areas and formulas
// follow inserts and deletes, and are spliced into the element's XML.
#include <algorithm>

#include "sheet/a1.h"
#include "sheet/workbook.h"
#include "sheet/xml_writer.h"

namespace qrv::sheet {
namespace {

struct Splice {
    TextSpan at;
    std::string text;
};

void Shift(TextSpan& span, std::size_t by) { span.offset -= by; }

// Removes `part` from `xml`, moving the spans of the parts after it.
void Cut(std::string& xml, std::vector<PositionedPart>& parts, std::size_t index) {
    TextSpan cut = parts[index].element;
    xml.erase(cut.offset, cut.length);
    for (std::size_t i = index + 1; i < parts.size(); ++i) {
        Shift(parts[i].element, cut.length);
        Shift(parts[i].areas, cut.length);
        for (PositionedFormula& f : parts[i].formulas) Shift(f.span, cut.length);
    }
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(index));
}

// The part's areas at the current structure, space-separated; "" when none
// is on the sheet (an insert pushed them off).
std::string AreaList(const PositionedPart& part, const Geometry& geometry, int sheet) {
    std::string list;
    for (const BoundArea& area : part.bound) {
        auto at = area.Resolve(geometry, sheet);
        if (!at) continue;
        if (!list.empty()) list += ' ';
        list += AreaName({{(*at)[0], (*at)[1]}, {(*at)[2], (*at)[3]}});
    }
    return list;
}

}  // namespace

bool RawElement::PrepareDelete(const Geometry& geometry, int sheet, const StructureEdit& edit) {
    if (positioned.empty()) return true;
    for (PositionedPart& part : positioned) {
        for (PositionedFormula& f : part.formulas) f.formula->PrepareDelete(geometry, sheet, edit);
        auto& bound = part.bound;
        bound.erase(
            std::remove_if(bound.begin(), bound.end(),
                           [&](BoundArea& a) { return !a.PrepareDelete(geometry, sheet, edit); }),
            bound.end());
    }
    // Back to front, so that the spans of the parts still to look at hold.
    for (std::size_t i = positioned.size(); i-- > 0;)
        if (positioned[i].bound.empty()) Cut(xml, positioned, i);
    return !positioned.empty();
}

std::string RawElement::Render(const Geometry& geometry, int sheet) const {
    if (positioned.empty()) return xml;
    std::vector<Splice> splices;
    std::int64_t kept = 0;
    for (const PositionedPart& part : positioned) {
        std::string areas = AreaList(part, geometry, sheet);
        if (areas.empty()) {
            splices.push_back({part.element, ""});
            continue;
        }
        ++kept;
        splices.push_back({part.areas, std::move(areas)});
        for (const PositionedFormula& f : part.formulas) {
            Splice s{f.span, ""};
            AppendEscaped(s.text, f.formula->Text(geometry, sheet), false);
            splices.push_back(std::move(s));
        }
    }
    if (kept == 0) return "";
    if (count.length > 0) splices.push_back({count, std::to_string(kept)});
    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.at.offset < b.at.offset; });
    std::string out;
    out.reserve(xml.size());
    std::size_t copied = 0;
    for (const Splice& s : splices) {
        out.append(xml, copied, s.at.offset - copied);
        out += s.text;
        copied = s.at.offset + s.at.length;
    }
    out.append(xml, copied);
    return out;
}

}  // namespace qrv::sheet
