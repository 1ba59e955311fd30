#pragma once
// The project information panel at the top of the main window: the selected
// project's details in boxes the user edits and saves with "Update Project",
// the date buttons that open the calendar, and the project command buttons.

#include <QFrame>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vant {

class ProjectInfoPanel final : public QFrame {
    Q_OBJECT
public:
    explicit ProjectInfoPanel(QWidget *parent = nullptr);

    static constexpr int kBoxCount = 13;
    static constexpr int kCommandCount = 10;
    static constexpr int kUpdateButton = 9;
    static constexpr QSize kSize{780, 249};

    QLineEdit *box(int index) const { return m_boxes[static_cast<std::size_t>(index)]; }
    QString boxText(int index) const;
    void setBoxText(int index, const QString &text);
    QCheckBox *mandatory() const { return m_mandatory; }
    QCheckBox *faxAmended() const { return m_faxAmended; }
    QComboBox *projectManagers() const { return m_estimator; }
    QPushButton *updateButton() const { return m_update; }

    void setTitle(const QString &title);
    QString title() const;
    // Shows the icon of a stage (0 bid stage .. 3 lost) and its pointer text.
    void showStage(int stage);
    // Fills the project manager list; the choice is kept where it can be.
    void setProjectManagers(const QStringList &names);
    // The chosen project manager as displayed; empty when none is chosen.
    QString projectManagerText() const;

signals:
    void commandClicked(int index); // 0..8: documents and notes; 9: save
    void calendarRequested(int target);
    void fullInfoRequested();
    void mapRequested();
    void clientsRequested();

private:
    void markChanged();
    void refreshPointerTexts();

    std::array<QLineEdit *, kBoxCount> m_boxes{};
    std::array<QToolButton *, kCommandCount - 1> m_commands{};
    QPushButton *m_update = nullptr;
    QCheckBox *m_mandatory = nullptr;
    QCheckBox *m_faxAmended = nullptr;
    QComboBox *m_estimator = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_icon = nullptr;
};

} // namespace vant
