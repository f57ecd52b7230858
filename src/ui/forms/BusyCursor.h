#pragma once
// The busy cursor over every window while database work runs that may wait on another
// workstation's lock, so that a wait of some seconds does not look like a frozen program.

#include <QApplication>

namespace quorin::ui {

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

}  // namespace quorin::ui
