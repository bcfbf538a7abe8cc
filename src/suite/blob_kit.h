// The suite's value encoder (BLOBKIT.BlobKitCtrl.1), with which report
// properties are stored: base64 of the value's UTF-8 text. The encoded form is
// reversible and never holds a double quote, so it can sit inside the quoted
// text of a defined name.
#pragma once

#include "platform/object_factory.h"
#include "qrvvesmar/variant.h"

namespace qrv::suite {

inline constexpr const char* kBlobKitProgId = "BLOBKIT.BlobKitCtrl.1";

class BlobKitCtrl : public Server {
  public:
    // Replaces `value` by the base64 (RFC 4648, with "=" padding) of its text
    // as CStr gives it. Raises qrv::Error 94 for Null.
    virtual void Encode(Variant& value);
    // Replaces `value`, a base64 text, by the text it encodes. Raises
    // qrv::Error 5 for a text that is not base64 and 13 for a non-text value.
    virtual void Decode(Variant& value);
};

}  // namespace qrv::suite
