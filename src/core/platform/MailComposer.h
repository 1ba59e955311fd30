#pragma once
// Starts a new message in the user's own mail client, for the user to
// complete and send there.

#include <QString>

namespace vant {

struct MailDraft {
    QString subject;
    QString body;
    QString attachment; // full path; empty for none
};

struct MailResult {
    bool ok = true;
    int errorNumber = 0;
    QString description;
};

class MailComposer {
public:
    virtual ~MailComposer() = default;
    virtual MailResult Compose(const MailDraft &draft) = 0;
};

// The desktop's mail client through xdg-email, which every Linux desktop
// offers; it hands the draft to the running client when there is one.
class XdgEmailComposer final : public MailComposer {
public:
    explicit XdgEmailComposer(QString program = QStringLiteral("xdg-email"));
    MailResult Compose(const MailDraft &draft) override;

private:
    QString m_program;
};

} // namespace vant
