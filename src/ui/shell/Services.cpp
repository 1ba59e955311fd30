/*
 * Pairs the application's override-cursor set and restore around each BusyPointer's lifetime.
 */
#include "shell/Services.h"

#include <QApplication>

namespace vant {

BusyPointer::BusyPointer() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
BusyPointer::~BusyPointer() {
    QApplication::restoreOverrideCursor();
}

} // namespace vant
