// frmXWS: the hidden form that hosts the spreadsheet control XWS2 holding the
// report, and answers the control's events.
#pragma once

#include "platform/spreadsheet.h"
#include "sheet/xws_control.h"

namespace qrv {

class FrmXws : public SpreadsheetEvents {
  public:
    FrmXws() { XWS2.SetEventSink(this); }
    FrmXws(const FrmXws&) = delete;
    FrmXws& operator=(const FrmXws&) = delete;

    // Agrees to a cell merge being cut ("Query"/"CrashMerge"); every other
    // notification is accepted without an answer.
    void Notify(const std::string& kind, const std::string& sub_kind, const Variant& third,
                const Variant& info, const Variant& fifth, Variant& answer) override;
    // Answers every requested value with Empty.
    void ValuesRequest(const std::string& first, const std::string& second,
                       Variant& values) override;

    sheet::XwsControl XWS2;
};

}  // namespace qrv
