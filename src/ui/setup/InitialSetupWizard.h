#pragma once
// The first-start wizard: step 1 takes the firm's business information,
// step 2 the folder that holds (or will hold) the firm's VANTDATA folder.

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vant {

class Dialogs;

struct WizardAnswers {
    std::array<QString, 8> businessInfo; // name, address, city, prov/state, postal code,
                                         // telephone, fax, e-mail
    bool connectExisting = false;
    QString dataLocation; // the folder that holds VANTDATA, with a trailing separator
};

class InitialSetupWizard final : public QDialog {
    Q_OBJECT
public:
    // finish performs the setup; it returns true when setup is complete and
    // the wizard may close.
    InitialSetupWizard(Dialogs &dialogs, std::function<bool(const WizardAnswers &)> finish,
                       QWidget *parent = nullptr);

    int step() const { return m_step; }
    QLineEdit *businessBox(int index) const { return m_boxes[static_cast<std::size_t>(index)]; }
    QLineEdit *folderBox() const { return m_folder; }
    QCheckBox *connectExisting() const { return m_existing; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *previousButton() const { return m_previous; }

    void next();
    void previous();

private:
    void browse();
    bool checkFolder(const QString &folder, bool connect);

    Dialogs &m_dialogs;
    std::function<bool(const WizardAnswers &)> m_finish;
    int m_step = 1;
    WizardAnswers m_answers;
    std::array<QLineEdit *, 8> m_boxes{};
    QGroupBox *m_frames[2]{};
    QLineEdit *m_folder = nullptr;
    QCheckBox *m_existing = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_previous = nullptr;
};

} // namespace vant
