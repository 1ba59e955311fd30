#pragma once
// The full project information window: the project's name and full address
// and the next numbers of its documents, read from and saved to its project
// file.

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;

namespace vant {

class Dialogs;

class FullProjectInfoWindow final : public QDialog {
    Q_OBJECT
public:
    FullProjectInfoWindow(Dialogs &dialogs, QString projectFile, QWidget *mainWindow);

    static constexpr int kBoxCount = 10;
    QLineEdit *box(int index) const { return m_boxes[static_cast<std::size_t>(index)]; }
    // Writes every box to the project file; true when all were written.
    bool save();

signals:
    // After a save: the values the information panel shows too.
    void saved(const QString &name, const QString &address, const QString &city,
               const QString &provState);

private:
    Dialogs &m_dialogs;
    QString m_file;
    std::array<QLineEdit *, kBoxCount> m_boxes{};
};

} // namespace vant
