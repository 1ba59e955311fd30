#pragma once
// Cell text as a workbook stores it. XML cannot carry most control
// characters, and a carriage return would not survive an XML reader, so
// spreadsheet files write them as "_xHHHH_"; a literal "_xHHHH_" in the text
// then needs its underscore written as "_x005F_".

#include <QString>
#include <string>
#include <string_view>

namespace vant {

// The UTF-8 text to put into a cell's <t> element.
std::string EncodeCellText(const QString &text);

// The text a <t> element stands for.
QString DecodeCellText(std::string_view stored);

// True when the text starts or ends with white space, which readers keep
// only under xml:space="preserve".
bool NeedsSpacePreserved(const QString &text);

} // namespace vant
