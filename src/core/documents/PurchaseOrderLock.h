#pragma once
// The purchase-order number PO in pos.ini is shared by every workstation of a
// data folder. A purchase order reads, uses and advances it while holding
// this lock, so two workstations never issue the same number.

#include <QString>
#include <memory>

class QLockFile;

namespace vant {

struct AppState;
class Dialogs;

// Beside pos.ini; every workstation spells it the same way.
inline constexpr char kPurchaseOrderLockFile[] = "pos.ini.lock";
// How long a purchase order waits for another workstation's.
inline constexpr int kPurchaseOrderLockTimeoutMs = 10000;

class PurchaseOrderLock final {
public:
    // Takes the lock. When another workstation keeps it beyond the timeout
    // the user is told and the generation ends quietly (GenerationCancelled);
    // when it cannot be made at all the generation fails (SpreadsheetError).
    PurchaseOrderLock(const AppState &state, Dialogs &dialogs,
                      int timeoutMs = kPurchaseOrderLockTimeoutMs);
    ~PurchaseOrderLock();
    PurchaseOrderLock(const PurchaseOrderLock &) = delete;
    PurchaseOrderLock &operator=(const PurchaseOrderLock &) = delete;

    static QString LockFilePath(const AppState &state);

private:
    std::unique_ptr<QLockFile> m_lock;
};

// Told when another workstation holds the purchase-order numbers too long.
QString PurchaseOrdersBusyText();

} // namespace vant
