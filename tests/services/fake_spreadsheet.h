// An in-memory stand-in for the defined names of a spreadsheet control and
// its sheets, for tests of code that keeps values in defined names. It
// enforces what that code relies on: a missing name raises; a hidden name
// (added with visible False) is protected, and writing it (SetValue or Add)
// raises while the switch "DisableNameProtect" is False. Names are compared
// without regard to case. Cells and workbook content are not modelled.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/spreadsheet.h"
#include "platform/text.h"
#include "qrvvesmar/error.h"

namespace qrv::testing {

struct FakeEntry {
    std::string value;
    bool visible = true;
};

class FakeNames : public Names {
  public:
    explicit FakeNames(const bool& protection_lifted) : protection_lifted_(protection_lifted) {}

    std::unique_ptr<Name> Item(const std::string& name) override;
    void Add(const std::string& name, const std::string& value, bool visible) override {
        auto found = entries.find(text::UCase(name));
        if (found != entries.end()) CheckWritable(found->second, name);
        entries[text::UCase(name)] = FakeEntry{value, visible};
    }

    void CheckWritable(const FakeEntry& entry, const std::string& name) const {
        if (!entry.visible && !protection_lifted_)
            throw Error(errnum::kApplicationDefined, "The name is protected: " + name, "XWS20");
    }

    // The entries, keyed by the upper-cased name.
    std::map<std::string, FakeEntry> entries;

  private:
    const bool& protection_lifted_;
};

class FakeName : public Name {
  public:
    FakeName(FakeNames& names, FakeEntry& entry, std::string name)
        : names_(names), entry_(entry), name_(std::move(name)) {}
    std::string Value() const override { return entry_.value; }
    void SetValue(const std::string& value) override {
        names_.CheckWritable(entry_, name_);
        entry_.value = value;
    }

  private:
    FakeNames& names_;
    FakeEntry& entry_;
    std::string name_;
};

inline std::unique_ptr<Name> FakeNames::Item(const std::string& name) {
    auto found = entries.find(text::UCase(name));
    if (found == entries.end())
        throw Error(errnum::kApplicationDefined, "No such name: " + name, "XWS20");
    return std::make_unique<FakeName>(*this, found->second, name);
}

class FakeSheet : public Sheet {
  public:
    explicit FakeSheet(FakeNames& names) : names_(names) {}
    long MaxRow() const override { return 1; }
    long MaxCol() const override { return 1; }
    void SetMaxRowCol(long, long) override { Unsupported(); }
    std::unique_ptr<Range> Cells(long, long) override { Unsupported(); }
    std::unique_ptr<Range> Area(long, long, long, long) override { Unsupported(); }
    Names& SheetNames() override { return names_; }

  private:
    [[noreturn]] static void Unsupported() {
        throw Error(errnum::kApplicationDefined, "not modelled by the fake", "XWS20");
    }
    FakeNames& names_;
};

class FakeSheets : public Sheets {
  public:
    FakeSheets(const bool& protection_lifted, int count) {
        for (int i = 0; i < count; ++i)
            names.push_back(std::make_unique<FakeNames>(protection_lifted));
    }
    long Count() const override { return static_cast<long>(names.size()); }
    std::unique_ptr<Sheet> Item(long index) override {
        if (index < 1 || index > Count())
            throw Error(errnum::kSubscriptOutOfRange, "Subscript out of range", "XWS20");
        return std::make_unique<FakeSheet>(*names[index - 1]);
    }

    std::vector<std::unique_ptr<FakeNames>> names;  // sheet i at i - 1
};

class FakeSpreadsheet : public Spreadsheet {
    // Declared first: the name tables below hold a reference to it.
    bool protection_lifted_ = false;

  public:
    explicit FakeSpreadsheet(int sheet_count = 2)
        : sheets(protection_lifted_, sheet_count), book_names(protection_lifted_) {}

    Variant BookContent() const override { return Variant(); }
    void SetBookContent(const Variant&) override {
        throw Error(errnum::kApplicationDefined, "not modelled by the fake", "XWS20");
    }
    Sheets& SheetList() override { return sheets; }
    Names& BookNames() override { return book_names; }
    bool Switch(const std::string& name) const override {
        return name == "DisableNameProtect" && protection_lifted_;
    }
    void SetSwitch(const std::string& name, bool on) override {
        if (switch_fails)
            throw Error(errnum::kApplicationDefined, "switch refused: " + name, "XWS20");
        if (name == "DisableNameProtect") protection_lifted_ = on;
        switch_log.push_back(on);
    }
    void SetEventSink(SpreadsheetEvents*) override {}

    // The names of sheet `index` (from 1).
    FakeNames& SheetNamesOf(long index) { return *sheets.names[index - 1]; }

    FakeSheets sheets;
    FakeNames book_names;
    std::vector<bool> switch_log;  // every value given to DisableNameProtect
    bool switch_fails = false;     // makes SetSwitch raise
};

}  // namespace qrv::testing
