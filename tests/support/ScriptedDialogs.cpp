/*
 * Stands in for the dialogs during tests: every box is pushed onto m_shown before any answer is
 * chosen, so even an unplanned question stays visible to shown(), texts() and last(). Questions
 * and text inputs take answers from one shared queue, front first, so the test must plan them in
 * the order the code asks them across both kinds. Notices take no answer.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace vant::test {

void ScriptedDialogs::Notify(const QString &text, DialogIcon icon, const QString &title) {
    m_shown.push_back(ShownBox{ShownBox::Notice, text, title, icon, false, {}});
}

bool ScriptedDialogs::AskYesNo(const QString &text, DialogIcon icon, bool defaultYes,
                               const QString &title) {
    m_shown.push_back(ShownBox{ShownBox::Question, text, title, icon, defaultYes, {}});
    // An unplanned question adds a non-fatal failure and answers No, so the code under test keeps
    // running.
    if (m_answers.empty()) {
        ADD_FAILURE() << "unplanned question: " << text.toStdString();
        return false;
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a.yes;
}

std::optional<QString> ScriptedDialogs::AskText(const QString &prompt, const QString &title,
                                                const QString &defaultText) {
    m_shown.push_back(
        ShownBox{ShownBox::Input, prompt, title, DialogIcon::None, false, defaultText});
    // PlanYes and PlanNo store no text, so when they answer an input box it receives nullopt, the
    // same as PlanCancel.
    if (m_answers.empty()) {
        ADD_FAILURE() << "unplanned input box: " << prompt.toStdString();
        return std::nullopt;
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a.text;
}

std::vector<QString> ScriptedDialogs::texts() const {
    std::vector<QString> out;
    for (const ShownBox &b : m_shown)
        out.push_back(b.text);
    return out;
}

const ShownBox &ScriptedDialogs::last() const {
    // A static placeholder, so a caller with no shown box still gets a valid reference after the
    // failure is recorded.
    static const ShownBox none{ShownBox::Notice, {}, {}, DialogIcon::None, false, {}};
    if (m_shown.empty()) {
        ADD_FAILURE() << "no box was shown";
        return none;
    }
    return m_shown.back();
}

} // namespace vant::test
