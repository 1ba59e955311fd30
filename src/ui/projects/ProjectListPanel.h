#pragma once
// The project list at the left of the main window: four stage buttons, the
// list of the shown stage's project folders, the button that creates a
// project and eight tool buttons.

#include <QFrame>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace vant {

class ProjectListPanel final : public QFrame {
    Q_OBJECT
public:
    explicit ProjectListPanel(QWidget *parent = nullptr);

    // Replaces the entries; nothing is selected afterwards.
    void fill(const QStringList &entries);
    QStringList entries() const;
    // The selected entry's text; empty when nothing is selected.
    QString selectedEntry() const;
    // Selects an entry by its text, as a click would (emits entryClicked).
    bool selectEntry(const QString &entry);
    void setStageCaption(const QString &caption);
    QString stageCaption() const;
    QPushButton *stageButton(int stage) const { return m_stages[static_cast<std::size_t>(stage)]; }

    static constexpr QSize kSize{231, 657};

signals:
    void stageClicked(int stage);
    // The user clicked into the list (also on its empty area).
    void entryClicked();
    void newProjectClicked();
    void toolClicked(int index);

private:
    std::array<QPushButton *, 4> m_stages{};
    QLabel *m_tab = nullptr;
    QListWidget *m_list = nullptr;
};

} // namespace vant
