/*
 * Turns the kMenuTree table into QMenu and QAction objects in one pass, each named after its
 * entry, and finds them again by that name. The table must list each menu before the entries it
 * holds.
 */
#include "shell/MenuTree.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace vant {

void BuildMenuTree(QMenuBar *bar) {
    QHash<QString, QMenu *> menus;
    for (const MenuEntry &e : kMenuTree) {
        const QString name = QLatin1String(e.name);
        const QString caption = QString::fromUtf8(e.caption);
        // Parent menus are looked up among the menus built so far in this pass.
        QMenu *parent = e.parent ? menus.value(QLatin1String(e.parent)) : nullptr;
        if (e.submenu) {
            QMenu *menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus.insert(name, menu);
        } else if (caption == QLatin1String("-")) {
            parent->addSeparator()->setObjectName(name);
        } else {
            QAction *action = parent->addAction(caption);
            action->setObjectName(name);
        }
    }
}

QAction *FindMenuAction(const QObject *root, const QString &name) {
    // Searches all descendants and returns the first match, so object names should be unique.
    const QList<QAction *> all = root->findChildren<QAction *>(name);
    return all.isEmpty() ? nullptr : all.first();
}

} // namespace vant
