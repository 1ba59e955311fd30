/*
 * Tests qmSendMail with a composer that records each draft and returns a preset result, plus
 * ScriptedDialogs recording any box shown. qmSendMail fills a draft with fixed subject and body
 * texts. It attaches folder plus file name only when that path is an existing file, and shows a
 * critical error box built from the composer's result when sending fails. The last test runs
 * XdgEmailComposer against a shell script that logs its arguments and exits with a chosen code.
 */
#include "browser/MailFile.h"
#include "platform/MailComposer.h"

#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vant;
using vant::test::ScriptedDialogs;
using vant::test::TempFolder;

namespace {

// Keeps every draft in call order and returns whatever result holds at the time.
class RecordingComposer final : public MailComposer {
public:
    MailResult Compose(const MailDraft &draft) override {
        drafts.push_back(draft);
        return result;
    }
    std::vector<MailDraft> drafts;
    MailResult result;
};

} // namespace

TEST(MailFile, AttachesTheCurrentFile) {
    TempFolder dir;
    ASSERT_TRUE(vant::test::WriteBytes(dir.file(QStringLiteral("RFIs/Job - RFI-7.xlsm")), "x"));
    RecordingComposer mail;
    ScriptedDialogs dialogs;
    // Folder and name are passed separately; the attachment is compared by canonical path because
    // its spelling may differ.
    qmSendMail(mail, dialogs, dir.file(QStringLiteral("RFIs")), QStringLiteral("Job - RFI-7.xlsm"));
    ASSERT_EQ(mail.drafts.size(), 1u);
    EXPECT_EQ(mail.drafts[0].subject, QStringLiteral("TYPE YOUR SUBJECT..."));
    EXPECT_EQ(mail.drafts[0].body, QStringLiteral("TYPE MESSAGE BODY HERE..."));
    EXPECT_EQ(QFileInfo(mail.drafts[0].attachment).canonicalFilePath(),
              QFileInfo(dir.file(QStringLiteral("RFIs/Job - RFI-7.xlsm"))).canonicalFilePath());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(MailFile, AGoneFileGivesAMessageWithoutAttachmentOrWarning) {
    TempFolder dir;
    RecordingComposer mail;
    ScriptedDialogs dialogs;
    qmSendMail(mail, dialogs, dir.path(), QStringLiteral("deleted meanwhile.pdf"));
    ASSERT_EQ(mail.drafts.size(), 1u);
    EXPECT_TRUE(mail.drafts[0].attachment.isEmpty());
    // A folder of that name is no file to attach either.
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("folder.pdf"))));
    qmSendMail(mail, dialogs, dir.path(), QStringLiteral("folder.pdf"));
    EXPECT_TRUE(mail.drafts[1].attachment.isEmpty());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(MailFile, AFailureShowsTheErrorBox) {
    TempFolder dir;
    RecordingComposer mail;
    // Fields in order: ok, errorNumber, description. The box text shows the number and description
    // with qmSendMail as the source.
    mail.result = {false, 3, QStringLiteral("No mail client is set up on this desktop.")};
    ScriptedDialogs dialogs;
    qmSendMail(mail, dialogs, dir.path(), QString());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.last().text,
              QStringLiteral("The following error has occurred\r\n\r\nError Number: 3\r\n"
                             "Error Source: qmSendMail\r\nError Description: No mail client is set "
                             "up on this desktop."));
    EXPECT_EQ(dialogs.last().icon, DialogIcon::Critical);
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Quillmark VANT v2"));
}

TEST(XdgEmailComposer, PassesTheDraftToTheDesktopHelper) {
    // A stand-in for xdg-email that records its arguments.
    TempFolder dir;
    // The script prints each argument on its own line into args.txt, so the log shows the exact
    // argument list, then exits with FAKE_EXIT or 0.
    const QString script = dir.file(QStringLiteral("fake-email"));
    const QString log = dir.file(QStringLiteral("args.txt"));
    ASSERT_TRUE(vant::test::WriteBytes(
        script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + log.toUtf8() +
                    "\"\nexit ${FAKE_EXIT:-0}\n"));
    QFile::setPermissions(script,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    XdgEmailComposer composer(script);
    const MailResult ok = composer.Compose(
        {QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("/tmp/a b.pdf")});
    EXPECT_TRUE(ok.ok) << ok.description.toStdString();
    // The space in the attachment path must arrive inside a single argument.
    EXPECT_EQ(vant::test::ReadBytes(log),
              QByteArray("--utf8\n--subject\nS\n--body\nB\n--attach\n/tmp/a b.pdf\n"));

    // Set only around the failing call; the script's exit code 3 must come back as errorNumber.
    qputenv("FAKE_EXIT", "3");
    const MailResult failed = composer.Compose({QStringLiteral("S"), QStringLiteral("B"), {}});
    qunsetenv("FAKE_EXIT");
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.errorNumber, 3);

    XdgEmailComposer missing(dir.file(QStringLiteral("no-such-helper")));
    // A helper that cannot be started reports errorNumber 127.
    EXPECT_EQ(missing.Compose({}).errorNumber, 127);
}
