// Running numbers of the documents: a number that cannot be stored stops the
// document, and the purchase-order lock tells the user when another
// workstation holds it.

#include "documents/GeneratorSupport.h"
#include "documents/PurchaseOrderLock.h"

#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"

#include <QLockFile>
#include <gtest/gtest.h>

using namespace vant;
using namespace vant::test;

namespace {

QString Q(const char *s) {
    return QString::fromUtf8(s);
}

template <typename F> SpreadsheetErrorCode ErrorOf(F &&action) {
    try {
        action();
    } catch (const SpreadsheetError &e) {
        return e.code();
    }
    return SpreadsheetErrorCode::UnexpectedFailure;
}

} // namespace

TEST(DocumentCounters, ANumberThatCannotBeStoredStopsTheDocument) {
    TempFolder dir;
    const QString projectFile = dir.file(Q("vant.prj"));
    ASSERT_TRUE(WriteBytes(projectFile, "[LOGS]\r\nRFI=7\r\n"));
    AdvanceCounter(projectFile, projectfile::NextRfi, 7);
    EXPECT_EQ(ReadProjectSetting(projectFile, projectfile::NextRfi), Q("8"));

    // A folder that is no folder: nothing can be written there.
    ASSERT_TRUE(WriteBytes(dir.file(Q("file")), "x"));
    EXPECT_EQ(
        ErrorOf([&] { AdvanceCounter(dir.file(Q("file/vant.prj")), projectfile::NextRfi, 7); }),
        SpreadsheetErrorCode::CounterNotStored);
    AppState state;
    state.DataFolder = dir.file(Q("file")) + QLatin1Char('/');
    EXPECT_EQ(ErrorOf([&] { AdvanceCounter(state, settings::NextPurchaseOrder, 5); }),
              SpreadsheetErrorCode::CounterNotStored);
}

TEST(DocumentCounters, PurchaseOrderLockWaitsForAnotherWorkstation) {
    TempFolder dir;
    AppState state;
    state.DataFolder = dir.path();
    ScriptedDialogs dialogs;

    QLockFile other(dir.file(Q("pos.ini.lock")));
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_THROW(PurchaseOrderLock(state, dialogs, 50), GenerationCancelled);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.last().text, Q("The purchase order numbers are in use on another "
                                     "workstation.\r\n\r\nPlease try again in a moment."));
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Warning);

    other.unlock();
    dialogs.clear();
    {
        const PurchaseOrderLock mine(state, dialogs, 50);
        EXPECT_FALSE(other.tryLock(0)); // held while alive
    }
    EXPECT_TRUE(other.tryLock(0));
    EXPECT_TRUE(dialogs.shown().empty());

    // No data folder to lock in: a failure, not a busy message.
    state.DataFolder = dir.file(Q("missing/"));
    EXPECT_EQ(ErrorOf([&] { PurchaseOrderLock(state, dialogs, 50); }),
              SpreadsheetErrorCode::UnexpectedFailure);
    EXPECT_TRUE(dialogs.shown().empty());
}
