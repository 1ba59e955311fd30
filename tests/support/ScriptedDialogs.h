#pragma once
// A Dialogs stand-in for tests: records every box shown and answers from a
// script planned by the test. An unplanned question fails the test.

#include "platform/Dialogs.h"

#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace vant::test {

struct ShownBox {
    enum Kind { Notice, Question, Input } kind;
    QString text;
    QString title;
    DialogIcon icon = DialogIcon::None;
    bool defaultYes = false; // questions
    QString defaultText;     // inputs
};

class ScriptedDialogs final : public Dialogs {
public:
    // Answers for the next questions and inputs, in order.
    void PlanYes() { m_answers.push_back(Answer{true, {}}); }
    void PlanNo() { m_answers.push_back(Answer{false, {}}); }
    void PlanText(const QString &text) { m_answers.push_back(Answer{true, text}); }
    void PlanCancel() { m_answers.push_back(Answer{false, std::nullopt}); }

    void Notify(const QString &text, DialogIcon icon, const QString &title) override;
    bool AskYesNo(const QString &text, DialogIcon icon, bool defaultYes,
                  const QString &title) override;
    std::optional<QString> AskText(const QString &prompt, const QString &title,
                                   const QString &defaultText) override;

    const std::vector<ShownBox> &shown() const { return m_shown; }
    // Texts of every box shown, in order.
    std::vector<QString> texts() const;
    // The last box shown; fails the test when none was.
    const ShownBox &last() const;
    bool allAnswersUsed() const { return m_answers.empty(); }
    void clear() {
        m_shown.clear();
        m_answers.clear();
    }

private:
    struct Answer {
        bool yes;
        std::optional<QString> text;
    };
    std::deque<Answer> m_answers;
    std::vector<ShownBox> m_shown;
};

} // namespace vant::test
