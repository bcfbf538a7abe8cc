// The account set the dialog works on and the lists that depend on it:
// currencies, organisations, item classes, cash-flow items, years, periods.
#include <initializer_list>

#include "analysis/func_context.h"
#include "batchfill/frm_batch_fill_cell.h"
#include "forms/wait_cursor.h"
#include "platform/object_factory.h"
#include "platform/text.h"
#include "services/login_context.h"
#include "services/translate.h"

namespace qrv::batchfill {
namespace {

// The entries after the numbered years or periods: this one and the three
// before it, as offsets from the current year or period.
struct Relative {
    const char* caption;
    std::int32_t offset;
};
constexpr Relative kRelativeYears[] = {{"本年", 0}, {"去年", -1}, {"前年", -2}, {"倒数第三年", -3}};
constexpr Relative kRelativePeriods[] = {
    {"本期", 0}, {"上期", -1}, {"前期", -2}, {"倒数第三期", -3}};
// The years offered around the current one.
constexpr int kYearsAround = 2;
// The entry chosen in the year list ("本年") and in the period lists.
constexpr int kDefaultYearEntry = 5;
constexpr int kDefaultPeriodEntry = 12;

void AddEntry(forms::ComboBox& combo, const std::string& text, std::int32_t data) {
    combo.AddItem(text);
    combo.SetItemData(combo.NewIndex(), data);
}

template <std::size_t N>
void AddRelative(forms::ComboBox& combo, const Relative (&entries)[N]) {
    for (const Relative& r : entries) AddEntry(combo, TransText(r.caption), r.offset);
}

}  // namespace

void FrmBatchFillCell::CmbDsn_Click() {
    forms::ComboBox& dsn = CmbDsn();
    if (dsn.Text() == dsn.tag) return;
    if (dsn.ListCount() > 0 && dsn.Text() != dsn.List(0))
        mstrDsnProps = context_.func_global.DsnPropsString(dsn.Text());
    else
        mstrDsnProps = GetPropsString();
    dsn.tag = dsn.Text();
    LoadDataSource();
}

// Adds the value rows of a choice table (code in column 1, name in column 2)
// as "code  name". The first and the last row of the table are its header
// and its end, never values.
void FrmBatchFillCell::FillChoices(forms::ComboBox& combo, const Variant& table) {
    if (table.type() != Variant::Type::Array) return;
    const VariantArray& rows = table.AsArray();
    const long column = rows.Lower(2);
    for (long r = rows.Lower(1) + 1; r <= rows.Upper(1) - 1; ++r)
        combo.AddItem(rows.At(r, column).ToText() + "  " + rows.At(r, column + 1).ToText());
}

void FrmBatchFillCell::FillPeriods(forms::ComboBox& combo) {
    for (long p = 1; p <= mlPeriodCount; ++p)
        AddEntry(combo, std::to_string(p), static_cast<std::int32_t>(p));
    AddRelative(combo, kRelativePeriods);
}

void FrmBatchFillCell::LoadDataSource() {
    WaitCursor wait;
    try {
        for (forms::ComboBox* combo : {&cbCurrency(), &cbItemClass(), &cbYear(), &cbStartPeriod(),
                                       &cbEndPeriod(), &cmbGroup()})
            combo->Clear();
        cmbGroup().AddItem("");
        lvwAcct().Clear();

        analysis::SetFuncProperty("DefPropsString", Variant(GetPropsString()));
        analysis::SetFuncProperty("CurPropsString", Variant(mstrDsnProps));
        analysis::ApplyFuncProperties(context_.func_info);

        std::string label = TransText(cbCurrency().tag);
        if (text::UCase(label) == "CURR") label = "CURRENCY";
        const Variant currencies = context_.func_info.GetInfoToShow("ACCT", label, "");
        cbCurrency().AddItem(TransText("(综合本位币)"));
        FillChoices(cbCurrency(), currencies);
        cbCurrency().SetListIndex(0);

        FillChoices(cmbGroup(),
                    context_.func_info.GetInfoToShow("ACCTGROUP", TransText("组织机构"), ""));
        cmbGroup().SetListIndex(0);

        ObjectFactory& factory = GlobalObjectFactory();
        auto classes = factory.Create<ItemClassInfo>(progid::kItemClassInfo);
        cbItemClass().AddItem(TransText("(全部)"));
        try {
            mrsItemClass = classes->GetList(mstrDsnProps);
        } catch (const std::exception&) {
            mrsItemClass = Recordset();  // no classes to offer; the load goes on
        }
        const std::string name_field = LangFieldName("FName");
        for (; !mrsItemClass.IsEOF(); mrsItemClass.MoveNext()) {
            const Variant& name = mrsItemClass.Field(name_field);
            if (name.IsNull()) continue;
            AddEntry(cbItemClass(), name.ToText(), mrsItemClass.Field("FItemClassID").ToLong());
        }
        cbItemClass().SetListIndex(0);

        LoadCashItems();

        auto acct = factory.Create<Acct>(progid::kAcct);
        mlCurYear = acct->GetSysInfo(mstrDsnProps, "CurrentYear");
        for (long d = -kYearsAround; d <= kYearsAround; ++d)
            AddEntry(cbYear(), std::to_string(mlCurYear + d),
                     static_cast<std::int32_t>(mlCurYear + d));
        AddRelative(cbYear(), kRelativeYears);
        mlPeriodCount = acct->GetSysInfo(mstrDsnProps, "PeriodCount");
        FillPeriods(cbStartPeriod());
        FillPeriods(cbEndPeriod());

        cbYear().SetListIndex(kDefaultYearEntry);
        for (forms::ComboBox* period : {&cbStartPeriod(), &cbEndPeriod()})
            if (period->ListCount() > kDefaultPeriodEntry)
                period->SetListIndex(kDefaultPeriodEntry);
    } catch (const Error& e) {
        if (!e.description().empty()) context_.messages.ShowMessage(e.description());
    } catch (const std::exception& e) {
        context_.messages.ShowMessage(e.what());
    }
}

}  // namespace qrv::batchfill
