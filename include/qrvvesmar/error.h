// Error: the run-time error of the component. It carries a number, a
// description and a source, like the error object of the original language.
// Every public method catches it at its boundary and hands it to the error
// service; nothing of it reaches a host as an exception.
#pragma once

#include <stdexcept>
#include <string>

namespace qrv {

class Error : public std::runtime_error {
  public:
    Error(long number, std::string description, std::string source = "QRVVesmar")
        : std::runtime_error(description),
          number_(number),
          description_(std::move(description)),
          source_(std::move(source)) {}

    long number() const { return number_; }
    const std::string& description() const { return description_; }
    const std::string& source() const { return source_; }

  private:
    long number_;
    std::string description_;
    std::string source_;
};

// Error numbers of the original runtime that the component raises itself.
namespace errnum {
constexpr long kInvalidProcedureCall = 5;
constexpr long kOverflow = 6;
constexpr long kSubscriptOutOfRange = 9;
constexpr long kTypeMismatch = 13;
constexpr long kInvalidUseOfNull = 94;
constexpr long kApplicationDefined = 1004;
constexpr long kBadFileFormat = 321;
// Raised by the object factory for a ProgID it does not know.
constexpr long kCannotCreateObject = 429;
// Raised by recordsets and records: no current record, no such field.
constexpr long kNoCurrentRecord = 3021;
constexpr long kFieldNotFound = 3265;
// Raised by the spreadsheet engine for an unreadable or oversized workbook.
constexpr long kBadWorkbook = 0x80040001L;
}  // namespace errnum

}  // namespace qrv
