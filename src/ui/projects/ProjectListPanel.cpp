/*
 * Builds the fixed-size project list panel: four stage buttons, a caption label, the project list,
 * a create button and eight tool buttons, each of which only emits a signal with its index. The
 * list is a ClickList, so a left-button release or a navigation key release emits entryClicked
 * even when the selection did not change. fill leaves nothing selected and emits nothing;
 * selectEntry selects by exact text and emits entryClicked as if the user had clicked.
 */
#include "projects/ProjectListPanel.h"

#include "shell/StatusHints.h"
#include "shell/Widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vant {
namespace {

struct StageButton {
    const char *caption;
    const char *tooltip;
};
// The index is what stageClicked sends; the buttons go two per row, so index 2 sits at row 1,
// column 0.
constexpr StageButton kStageButtons[] = {
    {"Bid-Stage", "View bid stage projects..."},
    {"Active", "View active projects..."},
    {"Completed", "View completed projects..."},
    {"Lost", "View lost bid projects..."},
};

struct ToolButton {
    const char *icon;
    const char *tooltip;
};
// The index is what toolClicked sends; the buttons go four per row, so index 5 sits at row 1,
// column 1.
constexpr ToolButton kToolButtons[] = {
    {"tool-mail", "Open Microsoft Outlook..."},
    {"tool-schedule", "Open Microsoft Project..."},
    {"tool-spreadsheet", "Open Microsoft Excel..."},
    {"tool-document", "Open Microsoft Word..."},
    {"tool-web", "Open Web Browser..."},
    {"tool-templates", "Open Templates Folder..."},
    {"tool-calculator", "Open Calculator..."},
    {"tool-backup", "Backup VANT Program Settings & Data..."},
};

// A list that reports every click into it, also below its last entry.
class ClickList final : public QListWidget {
public:
    // The callback runs after every qualifying click or key release, with no check of what
    // changed.
    explicit ClickList(QWidget *parent, std::function<void()> clicked)
        : QListWidget(parent), m_clicked(std::move(clicked)) {}

protected:
    void mouseReleaseEvent(QMouseEvent *event) override {
        // The base handler runs first, so the selection is already updated when the callback reads
        // it.
        QListWidget::mouseReleaseEvent(event);
        // Only the left button counts, and a release on empty space or on the row already selected
        // still reports.
        if (event->button() == Qt::LeftButton)
            m_clicked();
    }
    void keyReleaseEvent(QKeyEvent *event) override {
        QListWidget::keyReleaseEvent(event);
        // Auto-repeat is ignored, so holding an arrow key reports once when it is released; Page
        // Up and Page Down do not report.
        if (!event->isAutoRepeat() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                                       event->key() == Qt::Key_Home || event->key() == Qt::Key_End))
            m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

} // namespace

ProjectListPanel::ProjectListPanel(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("frmProjects"));
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(kSize);
    setAutoFillBackground(true);

    auto *stages = new QGridLayout;
    stages->setSpacing(4);
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(QLatin1String(kStageButtons[i].caption), this);
        b->setObjectName(QStringLiteral("cmdProjects_%1").arg(i));
        b->setToolTip(QLatin1String(kStageButtons[i].tooltip));
        SetStatusHint(b, b->toolTip());
        connect(b, &QPushButton::clicked, this, [this, i] { emit stageClicked(i); });
        stages->addWidget(b, i / 2, i % 2);
        m_stages[static_cast<std::size_t>(i)] = b;
    }

    m_tab = new QLabel(QStringLiteral("BID-STAGE"), this);
    m_tab->setObjectName(QStringLiteral("lblTab"));
    m_tab->setAlignment(Qt::AlignCenter);
    m_tab->setStyleSheet(QStringLiteral(
        "#lblTab { font-weight: bold; font-size: 11pt; color: white; background: #1F4E79;"
        " padding: 4px; border-radius: 3px; }"));

    // Every qualifying click in the list becomes entryClicked, with no argument; receivers read
    // the selection themselves.
    m_list = new ClickList(this, [this] { emit entryClicked(); });
    m_list->setObjectName(QStringLiteral("List1"));
    // With single selection, the first selected item in selectedEntry is the only one.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    SetStatusHint(m_list, QStringLiteral("Click to select project..."));
    // Also on the viewport, because the pointer rests on it and not on the list frame.
    SetStatusHint(m_list->viewport(), QStringLiteral("Click to select project..."));

    auto *create = new QPushButton(QStringLiteral("Create New Project..."), this);
    create->setObjectName(QStringLiteral("cmdNewProject"));
    create->setToolTip(QStringLiteral("Creat a NEW BIDDING project..."));
    SetStatusHint(create, create->toolTip());
    connect(create, &QPushButton::clicked, this, &ProjectListPanel::newProjectClicked);

    auto *tools = new QGridLayout;
    tools->setSpacing(2);
    for (int i = 0; i < 8; ++i) {
        QToolButton *b = MakePictureButton(this, QStringLiteral("cmdTools_%1").arg(i),
                                           QLatin1String(kToolButtons[i].icon),
                                           QString::fromUtf8(kToolButtons[i].tooltip), 32);
        SetStatusHint(b, b->toolTip());
        connect(b, &QToolButton::clicked, this, [this, i] { emit toolClicked(i); });
        tools->addWidget(b, i / 4, i % 4, Qt::AlignCenter);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addLayout(stages);
    layout->addWidget(m_tab);
    layout->addWidget(m_list, 1);
    layout->addWidget(create);
    layout->addLayout(tools);
}

void ProjectListPanel::fill(const QStringList &entries) {
    m_list->clear();
    m_list->addItems(entries);
    // Clearing both current row and selection means selectedEntry returns empty until the user
    // picks, and no entryClicked is sent.
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
}

QStringList ProjectListPanel::entries() const {
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

QString ProjectListPanel::selectedEntry() const {
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // Empty when no row is selected, the value the document commands then receive.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

bool ProjectListPanel::selectEntry(const QString &entry) {
    const QList<QListWidgetItem *> found = m_list->findItems(entry, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // With duplicate texts, the first match is the one selected.
    m_list->setCurrentItem(found.first());
    found.first()->setSelected(true);
    m_list->scrollToItem(found.first());
    // Emitted so that choosing from code takes the same path as a user's click.
    emit entryClicked();
    return true;
}

void ProjectListPanel::setStageCaption(const QString &caption) {
    m_tab->setText(caption);
}

QString ProjectListPanel::stageCaption() const {
    return m_tab->text();
}

} // namespace vant
