#pragma once
// The user's default mail client on Windows, through Simple MAPI.

#include "platform/MailComposer.h"

namespace vant {

class WinMapiComposer final : public MailComposer {
public:
    MailResult Compose(const MailDraft &draft) override;
};

}  // namespace vant
