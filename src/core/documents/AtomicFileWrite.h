#pragma once
// Writing a document file so that no reader ever sees it half-written.

#include <QByteArray>
#include <QString>

namespace vant {

// The bytes go to a new file beside the target, which is then renamed to the
// target. When the target already exists the new bytes are also flushed to
// the disk before they replace it, so a crash can never leave the old
// document replaced by one that was never written out. A new file never
// replaces one that appears meanwhile. False, with the reason, when the file
// could not be written; the target is then as before.
bool WriteFileAtomically(const QString &target, const QByteArray &bytes, QString *error);

} // namespace vant
