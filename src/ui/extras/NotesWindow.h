#pragma once
// The project notes window: a plain text editor over the selected project's
// prjNotes.txt with Save and Close.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace vant {

class Dialogs;

class NotesWindow final : public QDialog {
    Q_OBJECT
public:
    NotesWindow(Dialogs &dialogs, QString notesPath, const QString &projectName,
                QWidget *mainWindow);

    bool isChanged() const { return m_changed; }
    QString notesPath() const { return m_path; }

    // Saves and closes; a save that fails keeps the window and its text open.
    void save();
    // Closes, asking first when there are unsaved changes.
    void closeNotes();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    Dialogs &m_dialogs;
    QString m_path;
    QPlainTextEdit *m_editor = nullptr;
    bool m_changed = false;
    bool m_closing = false;
};

// Places a secondary window over the main window: centred across it, its top
// at one third of the height the main window leaves free.
void PlaceOverMainWindow(QWidget *window, const QWidget *mainWindow);

} // namespace vant
