// The streaming side of the XML reading layer: parses a part fed to it piece
// by piece (expat) and hands each element and run of text to a handler, so a
// large part never has to be held whole. Document type and entity
// declarations are refused as soon as they appear. Names are passed as
// written (with any prefix); LocalName (xml_reader.h) strips it.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct XML_ParserStruct;  // expat's parser

namespace qrv::sheet {

// The attributes of a start tag, valid during the call that gets them.
class XmlAttributes {
  public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}

    // The value of the attribute named exactly `name`, or nullptr.
    const char* Find(std::string_view name) const;
    // The value, or "" when absent.
    std::string_view Get(std::string_view name) const {
        const char* value = Find(name);
        return value ? value : "";
    }
    // Calls f(name, value) for each attribute in document order.
    template <typename F>
    void ForEach(F&& f) const {
        for (const char** p = pairs_; *p; p += 2) f(std::string_view(p[0]), std::string_view(p[1]));
    }

  private:
    const char** pairs_;  // name, value, ..., nullptr
};

class XmlHandler {
  public:
    virtual ~XmlHandler() = default;
    virtual void StartElement(std::string_view name, const XmlAttributes& attributes) = 0;
    virtual void EndElement(std::string_view name) = 0;
    // Character data, possibly split into several calls.
    virtual void Text(std::string_view text) = 0;
};

class XmlStreamParser {
  public:
    // `part` names the part in error descriptions.
    XmlStreamParser(XmlHandler& handler, std::string part);
    ~XmlStreamParser();
    XmlStreamParser(const XmlStreamParser&) = delete;
    XmlStreamParser& operator=(const XmlStreamParser&) = delete;

    // Parses the next piece. Raises qrv::Error (errnum::kBadWorkbook) naming
    // the part for a document type or entity declaration and for text that
    // is not well-formed XML; an exception the handler raises passes
    // through, and the parser is then done.
    void Feed(std::string_view piece);
    // Ends the document: raises as Feed does when it is incomplete.
    void Finish();

  private:
    void Parse(const char* data, std::size_t size, bool last);
    static void OnStart(void* self, const char* name, const char** attributes);
    static void OnEnd(void* self, const char* name);
    static void OnText(void* self, const char* text, int length);
    static void OnDoctype(void* self, const char*, const char*, const char*, int);
    template <typename F>
    void Guard(F&& f);

    XmlHandler& handler_;
    std::string part_;
    XML_ParserStruct* parser_;
    std::exception_ptr failure_;  // raised inside a callback, rethrown after the parse
};

// Rebuilds an element's XML from the events of it and its content, so an
// element the model does not interpret can be kept as read.
class XmlCapture {
  public:
    // Namespace declarations of the element's ancestors (name, URI), put on
    // the element unless it declares that name itself, so that it stands on
    // its own.
    explicit XmlCapture(const std::vector<std::pair<std::string, std::string>>& inherited)
        : inherited_(inherited) {}
    // Starts an element. When `tracked` names one of its attributes, the
    // span of that attribute's value as written is kept (tracked_value).
    void StartElement(std::string_view name, const XmlAttributes& attributes,
                      std::string_view tracked = {});
    void EndElement(std::string_view name);
    void Text(std::string_view text);
    // Closes the start tag of the element being captured, if still open, and
    // returns where its content begins.
    std::size_t ContentStart();
    // Nesting depth of the element being captured (0: it has ended).
    int depth() const { return depth_; }
    // Bytes captured so far.
    std::size_t size() const { return xml_.size(); }
    // Where the element last started begins.
    std::size_t started_at() const { return started_at_; }
    // (offset, length) of the value of the attribute tracked on the element
    // last started, or nullopt when it had none.
    const std::optional<std::pair<std::size_t, std::size_t>>& tracked_value() const {
        return tracked_value_;
    }
    std::string Take() { return std::move(xml_); }

  private:
    void CloseStartTag();

    const std::vector<std::pair<std::string, std::string>>& inherited_;
    std::string xml_;
    int depth_ = 0;
    bool in_start_tag_ = false;
    std::size_t started_at_ = 0;
    std::optional<std::pair<std::size_t, std::size_t>> tracked_value_;
};

}  // namespace qrv::sheet
