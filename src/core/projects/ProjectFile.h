#pragma once
// The project file vant.prj inside every project folder: its sections and
// keys. Code reads and writes project details through these entries and
// never spells a key name itself.

#include <QString>
#include <array>

namespace vant {

struct ProjectSetting {
    const char *section;
    const char *key;
};

namespace projectfile {

inline constexpr char kMainSection[] = "MAIN";
inline constexpr char kLogsSection[] = "LOGS";

// Section MAIN: the project's details.
inline constexpr ProjectSetting BidNumber{kMainSection, "PRJNB"};
// "0" while the project has no project number.
inline constexpr ProjectSetting ProjectNumber{kMainSection, "PRJNM"};
inline constexpr ProjectSetting Name{kMainSection, "PRJNA"};
inline constexpr ProjectSetting Address{kMainSection, "PRJA1"};
inline constexpr ProjectSetting City{kMainSection, "PRJA2"};
inline constexpr ProjectSetting ProvState{kMainSection, "PRJA3"};
inline constexpr ProjectSetting PostalCode{kMainSection, "PRJA4"};
inline constexpr ProjectSetting ContactName{kMainSection, "PRJCN"};
inline constexpr ProjectSetting ContactPhone{kMainSection, "PRJCT"};
inline constexpr ProjectSetting ContactEmail{kMainSection, "PRJCE"};
inline constexpr ProjectSetting PreBidMeeting{kMainSection, "PRJSM"};
inline constexpr ProjectSetting PreBidMandatory{kMainSection, "PRJMM"};
inline constexpr ProjectSetting BidClose{kMainSection, "PRJCL"};
inline constexpr ProjectSetting FaxAmended{kMainSection, "PRJFA"};
inline constexpr ProjectSetting StartDate{kMainSection, "PRJST"};
inline constexpr ProjectSetting EndDate{kMainSection, "PRJEN"};
// Position of the project manager in the users list; -1 for none.
inline constexpr ProjectSetting ProjectManager{kMainSection, "PRJES"};

// Section LOGS: the number the next document of each kind gets.
inline constexpr ProjectSetting NextRfi{kLogsSection, "RFI"};
inline constexpr ProjectSetting NextRfc{kLogsSection, "RFC"};
inline constexpr ProjectSetting NextTransmittal{kLogsSection, "TXM"};
inline constexpr ProjectSetting NextQuote{kLogsSection, "QTE"};
inline constexpr ProjectSetting NextCreditExtra{kLogsSection, "EXT"};

// The keys shown in the information panel's boxes txtPI(0) to txtPI(12), in
// box order.
inline constexpr std::array<ProjectSetting, 13> kPanelBoxes = {
    BidNumber,     ProjectNumber, BidClose,    StartDate,    EndDate,      Name,     Address,
    PreBidMeeting, City,          ContactName, ContactPhone, ContactEmail, ProvState};

} // namespace projectfile

// One value of a project file; the empty text when the file, section or key
// is missing.
QString ReadProjectSetting(const QString &projectFile, const ProjectSetting &setting);

// Writes one value; non-zero on success, 0 when the file could not be written.
int WriteProjectSetting(const QString &projectFile, const ProjectSetting &setting,
                        const QString &value);

} // namespace vant
