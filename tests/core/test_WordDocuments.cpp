// The company safety plan, letterhead and fax sheet: opened in place through
// the desktop, the safety plan's first-use question and its setting, and the
// messages when a document cannot be opened.

#include "documents/WordDocuments.h"

#include "settings/IniFile.h"

#include "ProjectStoreFixture.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

using namespace vant;
using namespace vant::test;

namespace {

QString Q(const char *s) {
    return QString::fromUtf8(s);
}

// The whole first-use question, CRLF breaks and the double space included, because the tests
// compare the full dialog text against it.
const QString kQuestion = Q("This is a basic company safety plan template. Edit\r\n"
                            "the document to your liking and save it. All further\r\n"
                            "access to the company safety plan will contain your\r\n"
                            "changes.\r\n\r\n"
                            "Do you wish to edit now?  If yes, you will not be asked this again.");

class WordDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        m_state.TemplatesFolder = m_dir.path();
        for (const char *name : {"Company Safety Plan.docx", "Letterhead.docx", "Facsimile.docx"})
            ASSERT_TRUE(WriteBytes(m_dir.file(Q(name)), "PK\x03\x04"));
        SetPlanSetting("[MAIN]\r\nCSP=0\r\nPWD=m52830tz\r\n");
    }
    void SetPlanSetting(const char *content) {
        ASSERT_TRUE(WriteBytes(m_dir.file(Q("Templates.ini")), content));
    }
    // Reads CSP back from the same Templates.ini, so each check sees what the code actually
    // stored.
    QString Csp() const { return ReadSetting(Q("MAIN"), Q("CSP"), m_dir.file(Q("Templates.ini"))); }

    TempFolder m_dir;
    AppState m_state;
    ScriptedDialogs m_dialogs;
    RecordingDesktop m_desktop;
    FixedClock m_clock{At(2024, 3, 5)};
    // Declared after the members it is built from, so those members are constructed before it.
    DocumentServices m_services{m_state, m_dialogs, m_desktop, m_clock};
};

} // namespace

TEST_F(WordDocuments, SafetyPlanAsksOnceThenOpensStraightAway) {
    const QString plan = m_dir.file(Q("Company Safety Plan.docx"));

    // No: nothing opens, and the question comes again next time.
    for (int i = 0; i < 2; ++i) {
        // Answering No returns false, opens nothing and leaves CSP at 0, so the same question,
        // with Yes as the default, appears on each call.
        m_dialogs.clear();
        m_dialogs.PlanNo();
        EXPECT_FALSE(OpenCompanySafetyPlan(m_services));
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_EQ(m_dialogs.last().text, kQuestion);
        EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Question);
        EXPECT_TRUE(m_dialogs.last().defaultYes);
        EXPECT_EQ(Csp(), Q("0"));
    }
    EXPECT_TRUE(m_desktop.paths.isEmpty());

    m_dialogs.clear();
    // Yes sets CSP to 1 and opens the plan. After that no question is shown, and each call hands
    // the same path to the desktop again.
    m_dialogs.PlanYes();
    EXPECT_TRUE(OpenCompanySafetyPlan(m_services));
    EXPECT_EQ(Csp(), Q("1"));
    EXPECT_EQ(m_desktop.paths, QStringList{plan});

    m_dialogs.clear();
    EXPECT_TRUE(OpenCompanySafetyPlan(m_services));
    EXPECT_TRUE(m_dialogs.shown().empty());
    EXPECT_EQ(m_desktop.paths, (QStringList{plan, plan}));
}

TEST_F(WordDocuments, SafetyPlanFailuresShowTheWordError) {
    struct Case {
        const char *what;
        const char *settings;
        bool answerYes;
        bool removePlan;
        bool desktopOpens;
        const char *message; // start
        const char *cspAfter;
    } const cases[] = {
        {"no CSP", "[MAIN]\r\nPWD=x\r\n", false, false, true, "Word automation error: 13\r\n\r\n",
         ""},
        {"CSP no number", "[MAIN]\r\nCSP=yes\r\n", false, false, true,
         "Word automation error: 13\r\n\r\n", "yes"},
        {"plan missing", "[MAIN]\r\nCSP=1\r\n", false, true, true,
         "Word automation error: 53\r\n\r\nFile not found: ", "1"},
        // The first Yes is kept even when the word processor then fails.
        {"no word processor", "[MAIN]\r\nCSP=0\r\n", true, false, false,
         "Word automation error: 429\r\n\r\n", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_dialogs.clear();
        SetPlanSetting(c.settings);
        const QString plan = m_dir.file(Q("Company Safety Plan.docx"));
        if (c.removePlan) {
            ASSERT_TRUE(QFile::remove(plan));
        }
        // Controls whether the recording desktop reports success for the paths it receives.
        m_desktop.opens = c.desktopOpens;
        if (c.answerYes)
            m_dialogs.PlanYes();
        EXPECT_FALSE(OpenCompanySafetyPlan(m_services));
        EXPECT_TRUE(m_dialogs.last().text.startsWith(Q(c.message)))
            << m_dialogs.last().text.toStdString();
        EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Warning);
        EXPECT_EQ(Csp(), Q(c.cspAfter));
        if (c.removePlan) {
            // Restores the removed plan so that the next case starts with all three templates
            // again.
            ASSERT_TRUE(WriteBytes(plan, "PK\x03\x04"));
        }
    }
}

TEST_F(WordDocuments, LetterheadAndFaxSheetOpenOrSayWhyNot) {
    struct Case {
        bool (*open)(DocumentServices &);
        const char *file;
        const char *failure;
    } const cases[] = {
        {OpenLetterhead, "Letterhead.docx", "Error with Letterhead"},
        {OpenFaxSheet, "Facsimile.docx", "Error with Facsimile"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // The upper-case rename checks that the template is found in any letter case and that the
        // desktop receives the name as it is on disk.
        const QString onDisk = m_dir.file(Q(c.file).toUpper());
        ASSERT_TRUE(QFile::rename(m_dir.file(Q(c.file)), onDisk));

        // Found whatever its letter case, and handed over without a word.
        m_dialogs.clear();
        m_desktop.paths.clear();
        m_desktop.opens = true;
        EXPECT_TRUE(c.open(m_services));
        EXPECT_TRUE(m_dialogs.shown().empty());
        EXPECT_EQ(m_desktop.paths, QStringList{onDisk});

        m_desktop.opens = false;
        // When the desktop refuses, the call returns false with one critical message that names
        // the document.
        EXPECT_FALSE(c.open(m_services));
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_EQ(m_dialogs.last().text, Q(c.failure));
        EXPECT_EQ(m_dialogs.last().icon, DialogIcon::Critical);

        // A missing file is not handed over at all.
        m_dialogs.clear();
        m_desktop.paths.clear();
        // With the file gone the message is the same, but nothing reaches the desktop.
        ASSERT_TRUE(QFile::remove(onDisk));
        m_desktop.opens = true;
        EXPECT_FALSE(c.open(m_services));
        EXPECT_EQ(m_dialogs.last().text, Q(c.failure));
        EXPECT_TRUE(m_desktop.paths.isEmpty());
    }
}
