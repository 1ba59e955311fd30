#pragma once
// The firm's word-processor documents in the templates folder, opened in
// place with the desktop's word processor: the company safety plan (which
// asks once whether the user wants to adapt the supplied plan), the
// letterhead and the fax cover sheet. Nothing is filled in.
//
// Each gives true when the document was handed to the desktop.

#include "documents/SpreadsheetSession.h"

namespace vant {

inline constexpr char kSafetyPlanFile[] = "Company Safety Plan.docx";
inline constexpr char kLetterheadFile[] = "Letterhead.docx";
inline constexpr char kFaxSheetFile[] = "Facsimile.docx";

bool OpenCompanySafetyPlan(DocumentServices &services);
bool OpenLetterhead(DocumentServices &services);
bool OpenFaxSheet(DocumentServices &services);

} // namespace vant
