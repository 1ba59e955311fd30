/*
 * Guards the shared purchase-order counter with a lock file in the data folder. The constructor
 * waits for the lock and turns each way of failing into either a quiet cancellation or an error;
 * the destructor releases it. A lock object's scope is therefore the span in which the counter may
 * be read and advanced.
 */
#include "documents/PurchaseOrderLock.h"

#include "documents/SpreadsheetError.h"
#include "platform/CasePath.h"
#include "platform/Dialogs.h"
#include "state/AppState.h"

#include <QLockFile>

namespace vant {

PurchaseOrderLock::PurchaseOrderLock(const AppState &state, Dialogs &dialogs, int timeoutMs) {
    const QString path = LockFilePath(state);
    // An empty path comes only from an unset data folder.
    if (path.isEmpty())
        throw SpreadsheetError(SpreadsheetErrorCode::UnexpectedFailure,
                               QStringLiteral("No data folder is set for the purchase orders."));
    m_lock = std::make_unique<QLockFile>(path);
    // Held for a few file operations and one save; a lock this old was left
    // behind by a workstation that stopped.
    m_lock->setStaleLockTime(30000);
    // Returns holding the lock; tryLock gives up after timeoutMs, which is 10000 by default.
    if (m_lock->tryLock(timeoutMs))
        return;
    // LockFailedError means another process still holds a lock that is not yet stale; any other
    // error means the lock file could not be made.
    if (m_lock->error() == QLockFile::LockFailedError) {
        dialogs.Notify(PurchaseOrdersBusyText(), DialogIcon::Warning);
        throw GenerationCancelled();
    }
    throw SpreadsheetError(SpreadsheetErrorCode::UnexpectedFailure,
                           QStringLiteral("The purchase order numbers cannot be locked: \"%1\" "
                                          "cannot be created.")
                               .arg(path));
}

PurchaseOrderLock::~PurchaseOrderLock() {
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
}

QString PurchaseOrderLock::LockFilePath(const AppState &state) {
    if (state.DataFolder.isEmpty())
        return {};
    return JoinPath(ResolveCase(state.DataFolder), QLatin1String(kPurchaseOrderLockFile));
}

QString PurchaseOrdersBusyText() {
    return QStringLiteral("The purchase order numbers are in use on another workstation.") +
           QLatin1String("\r\n\r\n") + QStringLiteral("Please try again in a moment.");
}

} // namespace vant
