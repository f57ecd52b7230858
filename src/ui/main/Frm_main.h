#pragma once
// The main window. It has no menu bar: the side panel, the top buttons and the home-page
// buttons (table vrk_gzgl_menu) click the commands of the command registry by name. A command on
// a menu and in no side-panel group is listed in the side panel under its menu, so that every
// command is reachable from the window. It is
// created disabled; the login enables it (startSession). The status bar shows the date and
// time, the current unit and (panel 3) the operator's display name, kept by a one-second timer.
// Closing it asks "退出【资产管理系统】吗？".

#include <QMainWindow>
#include <QStringList>

#include "core/db/Database.h"
#include "ui/main/UpdateCheck.h"

class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace quorin {
struct Session;
}

namespace quorin::ui {

class CommandRegistry;
class FlowLayout;

class TFrm_main : public QMainWindow {
    Q_OBJECT
public:
    // The window becomes the registry's host: commands open their forms on it.
    TFrm_main(const db::Database &db, Session &session, CommandRegistry &registry, QWidget *parent = nullptr);
    ~TFrm_main() override;

    // After the login: the operator's denials hide their side-panel items and home-page
    // buttons, the window is enabled, the status bar is filled and the update check starts. When
    // the login refused the unit it was given (a barred unit), the default-unit command runs.
    void startSession();
    // Reloads the home-page buttons from vrk_gzgl_menu.
    void reloadHomeButtons();
    // The text of a status-bar panel (0 date and time, 1 unit, 2 label, 3 operator).
    QString statusPanelText(int index) const;
    void refreshStatus();
    // Points the window and its commands at another main database (after an account-set switch).
    void setDatabase(const db::Database &db);
    // The update check of this session (created by startSession when an address is set).
    UpdateChecker *updateChecker() const { return m_checker; }
    // Runs the update check against an address (startSession takes it from qmr.ini).
    bool startUpdateCheck(const QUrl &address);
    // The commands the window itself offers: its side-panel items, top buttons and home-page buttons.
    QStringList offeredCommands() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    db::Database m_db;   // a copy: the data module may be replaced (account-set switch)
    Session &m_session;
    CommandRegistry &m_registry;
    QTreeWidget *m_side = nullptr;
    QWidget *m_home = nullptr;
    FlowLayout *m_homeButtons = nullptr;
    QList<QLabel *> m_panels;
    QTimer *m_timer = nullptr;
    UpdateChecker *m_checker = nullptr;
    QString m_unitCodeShown;
    QString m_unitNameShown;

    void buildSidePanel();
    QTreeWidgetItem *sideGroup(const QString &title);
    void addSideItem(QTreeWidgetItem *group, const QString &caption, const QString &command);
    void buildTopButtons();
    void buildStatusBar();
    void applyDenials();
    void onSideItemClicked(QTreeWidgetItem *item);
    void openUpgrade(const UpgradeInfo &info);
    QString unitName(const QString &code);
};

}  // namespace quorin::ui
