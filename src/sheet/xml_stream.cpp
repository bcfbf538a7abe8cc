/*
 * Drives expat for XmlStreamParser and rebuilds captured elements for XmlCapture. Feed and Finish
 * go through Parse, which calls expat in pieces; expat calls the static callbacks with the parser,
 * from which they recover this object and forward to the handler inside Guard. A handler exception
 * is stored, the parser stopped, and the exception rethrown once XML_Parse returns; a DOCTYPE or
 * entity declaration also stops the parser and surfaces as an aborted parse. XmlCapture appends
 * each event to one string, leaving a start tag open until content or the end tag decides how it
 * closes.
 */
#include "sheet/xml_stream.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "sheet/xlsx_error.h"
#include "sheet/xml_writer.h"

namespace qrv::sheet {
namespace {

// Gets the parser itself because XML_UseParserAsHandlerArg is set; stopping without resume makes
// XML_Parse fail with XML_ERROR_ABORTED, which Parse reports as a declaration.
void OnEntityDecl(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                  const XML_Char*, const XML_Char*, const XML_Char*) {
    XML_StopParser(static_cast<XML_Parser>(self), XML_FALSE);
}

}  // namespace

// strncmp matches the first name.size() bytes and the terminator check rejects a longer name, so
// "r:idx" does not match "r:id".
const char* XmlAttributes::Find(std::string_view name) const {
    // Compared in place: measuring each name first costs more than the match.
    for (const char** p = pairs_; *p; p += 2)
        if (std::strncmp(p[0], name.data(), name.size()) == 0 && p[0][name.size()] == '\0')
            return p[1];
    return nullptr;
}

XmlStreamParser::XmlStreamParser(XmlHandler& handler, std::string part)
    : handler_(handler), part_(std::move(part)), parser_(XML_ParserCreate(nullptr)) {
    if (!parser_) FailRead("out of memory parsing the part " + part_);
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser_, OnText);
    XML_SetStartDoctypeDeclHandler(parser_, OnDoctype);
    XML_SetEntityDeclHandler(parser_, OnEntityDecl);
    // The entity handler gets the parser itself, so that it can stop it.
    XML_UseParserAsHandlerArg(parser_);
    XML_SetUserData(parser_, this);
}

XmlStreamParser::~XmlStreamParser() { XML_ParserFree(parser_); }

void XmlStreamParser::Feed(std::string_view piece) { Parse(piece.data(), piece.size(), false); }

void XmlStreamParser::Finish() { Parse(nullptr, 0, true); }

// XML_Parse takes an int length, so a larger piece goes in chunks of at most INT_MAX bytes, and
// only the chunk that ends the input is marked final. Example: 3,000,000,000 bytes with last set
// go as 2,147,483,647 bytes, then 852,516,353 bytes marked final. Finish passes zero bytes with
// last set, which runs the loop once.
void XmlStreamParser::Parse(const char* data, std::size_t size, bool last) {
    while (size > 0 || last) {
        int length = static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
        bool final_piece = last && static_cast<std::size_t>(length) == size;
        XML_Status status = XML_Parse(parser_, data, length, final_piece ? XML_TRUE : XML_FALSE);
        // Checked before the status: a handler exception also stops the parser with
        // XML_ERROR_ABORTED, and must pass through as itself, not as a declaration error.
        if (failure_) std::rethrow_exception(failure_);
        if (status != XML_STATUS_OK) {
            XML_Error code = XML_GetErrorCode(parser_);
            if (code == XML_ERROR_ABORTED)
                FailRead("the part " + part_ + " declares a document type or entities");
            FailRead("the part " + part_ + " is not well-formed XML (" + XML_ErrorString(code) +
                     " at byte " + std::to_string(XML_GetCurrentByteIndex(parser_)) + ")");
        }
        data += length;
        size -= static_cast<std::size_t>(length);
        if (final_piece) break;
    }
}

template <typename F>
void XmlStreamParser::Guard(F&& f) {
    if (failure_) return;  // expat may report a few more events after a stop
    try {
        f();
    } catch (...) {
        // Stopping keeps expat from delivering later events to a handler that has already failed;
        // Parse rethrows the stored exception.
        failure_ = std::current_exception();
        XML_StopParser(parser_, XML_FALSE);
    }
}

void XmlStreamParser::OnStart(void* arg, const char* name, const char** attributes) {
    auto* self = static_cast<XmlStreamParser*>(XML_GetUserData(static_cast<XML_Parser>(arg)));
    self->Guard([&] { self->handler_.StartElement(name, XmlAttributes(attributes)); });
}

void XmlStreamParser::OnEnd(void* arg, const char* name) {
    auto* self = static_cast<XmlStreamParser*>(XML_GetUserData(static_cast<XML_Parser>(arg)));
    self->Guard([&] { self->handler_.EndElement(name); });
}

void XmlStreamParser::OnText(void* arg, const char* text, int length) {
    auto* self = static_cast<XmlStreamParser*>(XML_GetUserData(static_cast<XML_Parser>(arg)));
    self->Guard(
        [&] { self->handler_.Text(std::string_view(text, static_cast<std::size_t>(length))); });
}

void XmlStreamParser::OnDoctype(void* arg, const char*, const char*, const char*, int) {
    XML_StopParser(static_cast<XML_Parser>(arg), XML_FALSE);
}

void XmlCapture::StartElement(std::string_view name, const XmlAttributes& attributes,
                              std::string_view tracked) {
    // A child's start closes its parent's start tag with '>', since the parent now has content.
    CloseStartTag();
    started_at_ = xml_.size();
    tracked_value_.reset();
    xml_ += '<';
    xml_ += name;
    attributes.ForEach([&](std::string_view n, std::string_view v) {
        xml_.append(" ").append(n).append("=\"");
        std::size_t value_at = xml_.size();
        AppendEscaped(xml_, v, true);
        // The span covers the escaped form, so it matches the bytes in xml_, not the value as
        // read.
        if (!tracked.empty() && n == tracked)
            tracked_value_.emplace(value_at, xml_.size() - value_at);
        xml_ += '"';
    });
    // Only the outermost captured element gets the inherited declarations; its descendants see
    // them there.
    if (depth_ == 0)
        for (const auto& [n, uri] : inherited_) {
            if (attributes.Find(n)) continue;
            xml_.append(" ").append(n).append("=\"");
            AppendEscaped(xml_, uri, true);
            xml_ += '"';
        }
    in_start_tag_ = true;
    ++depth_;
}

void XmlCapture::EndElement(std::string_view name) {
    --depth_;
    if (in_start_tag_) {
        xml_ += "/>";
        in_start_tag_ = false;
        return;
    }
    xml_.append("</").append(name).append(">");
}

void XmlCapture::Text(std::string_view text) {
    CloseStartTag();
    AppendEscaped(xml_, text, false);
}

std::size_t XmlCapture::ContentStart() {
    CloseStartTag();
    return xml_.size();
}

void XmlCapture::CloseStartTag() {
    if (!in_start_tag_) return;
    xml_ += '>';
    in_start_tag_ = false;
}

}  // namespace qrv::sheet
