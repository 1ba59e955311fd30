/*
 * Edits a project's notes file in a small tool window over the main window. The text is loaded in
 * the constructor, and m_changed tracks edits made afterwards. Save, Close, Escape and the close
 * box all end in close(): m_closing is set first so closeEvent lets the window go, and when it is
 * not set, closeEvent cancels and asks through closeNotes.
 */
#include "extras/NotesWindow.h"

#include "platform/Dialogs.h"
#include "projects/ProjectNotes.h"
#include "shell/StatusHints.h"
#include "state/ProductInfo.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vant {

void PlaceOverMainWindow(QWidget *window, const QWidget *mainWindow) {
    if (!mainWindow)
        return;
    const QRect main = mainWindow->frameGeometry();
    // Before the window is shown its frame geometry may not include the frame, so the larger of
    // the two sizes is used.
    const QSize own = window->frameGeometry().size().expandedTo(window->size());
    // For a 1000×800 main window at (100, 50) and a 560×420 window, x = 100 + 440 / 2 = 320 and y
    // = 50 + 380 / 3 = 176.
    window->move(main.left() + (main.width() - own.width()) / 2,
                 main.top() + (main.height() - own.height()) / 3);
}

NotesWindow::NotesWindow(Dialogs &dialogs, QString notesPath, const QString &projectName,
                         QWidget *mainWindow)
    : QDialog(mainWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::WindowStaysOnTopHint),
      m_dialogs(dialogs), m_path(std::move(notesPath)) {
    setObjectName(QStringLiteral("frmNotes"));
    setWindowTitle(QLatin1String(kWindowCaption));
    // Showing does not take focus from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    SetStatusHint(this, QLatin1String(kWindowCaption));

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("rtNotes"));
    const QString editorHint =
        QStringLiteral("Enter any notes about ") + projectName + QStringLiteral(" here...");
    m_editor->setToolTip(editorHint);
    SetStatusHint(m_editor, editorHint);

    auto *save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("cmdNotes_0"));
    const QString saveHint = QStringLiteral("Save ") + projectName + QStringLiteral(" notes...");
    save->setToolTip(saveHint);
    SetStatusHint(save, saveHint);

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdNotes_1"));
    close->setToolTip(QStringLiteral("Close and discard changes..."));
    SetStatusHint(close, close->toolTip());
    // Enter triggers Close, which asks before discarding changes.
    close->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_editor);
    layout->addLayout(buttons);
    setFixedSize(560, 420);

    // The file ends with the line break the last save added after the text.
    QString notes = ReadProjectNotes(m_path);
    if (notes.endsWith(QLatin1Char('\n')))
        notes.chop(1);
    m_editor->setPlainText(notes);
    // The textChanged connection is made after setPlainText, so loading the text does not mark it
    // changed.
    m_changed = false;
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { m_changed = true; });
    connect(save, &QPushButton::clicked, this, &NotesWindow::save);
    connect(close, &QPushButton::clicked, this, &NotesWindow::closeNotes);

    PlaceOverMainWindow(this, mainWindow);
}

void NotesWindow::save() {
    if (!WriteProjectNotes(m_path, m_editor->toPlainText())) {
        m_dialogs.Notify(QStringLiteral("Error with project notes"), DialogIcon::Warning);
        return;
    }
    m_changed = false;
    // Lets closeEvent accept without asking again.
    m_closing = true;
    close();
}

void NotesWindow::closeNotes() {
    if (m_changed &&
        !m_dialogs.AskYesNo(QStringLiteral("This will lose any changes made.\r\n\r\nContinue?"),
                            DialogIcon::Question, true))
        return;
    m_closing = true;
    close();
}

void NotesWindow::reject() {
    // Escape goes through the same question as the Close button.
    closeNotes();
}

void NotesWindow::closeEvent(QCloseEvent *event) {
    if (m_closing) {
        event->accept();
        return;
    }
    // The close box asks like the Close button does.
    event->ignore();
    closeNotes();
}

} // namespace vant
