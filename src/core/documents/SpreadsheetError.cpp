/*
 * m_what is built from m_description, which is declared, and so initialized, first.
 */
#include "documents/SpreadsheetError.h"

namespace vant {

SpreadsheetError::SpreadsheetError(SpreadsheetErrorCode code, QString description)
    : m_code(code), m_description(std::move(description)), m_what(m_description.toUtf8()) {}

} // namespace vant
