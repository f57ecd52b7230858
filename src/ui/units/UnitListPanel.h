#pragma once
// The unit list many forms carry on their left ("树型结构"): the label "树形显示", the buttons
// "上级" and "下级" and a grid of units (序号 and 单位名称; the unit codes hidden). A form opens it
// on the current unit (openUnit with CurUnitCode); "下级" (and a double click) lists the children
// of the current row, "上级" the level above, both without the units barred for the operator.
// Summary units (hzbz "汇总") are drawn in red.

#include <QSet>
#include <QWidget>
#include <functional>

#include "core/data/SharedQuery.h"
#include "ui/grid/SharedQueryModel.h"

class QLabel;
class QPushButton;

namespace quorin {
struct Session;
}

namespace quorin::ui {

class DataGrid;
class HighlightedUnit;

// The unit rows of the panel: a shared-query model whose summary units are red.
class UnitListModel : public SharedQueryModel {
    Q_OBJECT
public:
    using SharedQueryModel::SharedQueryModel;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // True for a summary unit's row, or a marked one.
    bool isSummaryRow(int row) const;
    // The field and value that mark a summary unit (hzbz "汇总" unless the unit table says otherwise).
    void setSummaryMark(const QString &field, const QString &value);
    // Rows whose field holds one of the codes are drawn red too (units with units below them).
    void setMarkedCodes(const QString &field, const QSet<QString> &codes);

private:
    QString m_markedField;
    QSet<QString> m_markedCodes;
    QString m_summaryField = QStringLiteral("hzbz");
    QString m_summaryValue = QStringLiteral("汇总");
};

// Where a panel's units come from: the unit library (hzfmb) unless a form lists another unit
// table, which names its fields and its steps up and down (the steps leave barred units out).
struct UnitListSource {
    QString codeField = QStringLiteral("a7");                    // currentUnitCode()
    QStringList shownFields;                                     // empty: the serial field and a1
    QString wideField = QStringLiteral("a1");                    // the name, given the width
    std::function<bool(SharedQuery &, const Session &)> up;      // empty: DrillUpUnits
    std::function<bool(SharedQuery &, const Session &)> down;    // empty: DrillDownUnits
    QString serialCaption = QStringLiteral("序号");              // the heading of the serial field
    QString summaryField = QStringLiteral("hzbz");               // a summary unit's row: this field ...
    QString summaryValue = QStringLiteral("汇总");               // ... holds this value
    bool doubleClickDrillsDown = true;                           // else a double click is the click's
};

class UnitListPanel : public QWidget {
    Q_OBJECT
public:
    // The session gives the operator whose barred units are left out; it must outlive the panel.
    UnitListPanel(const db::Database &db, const Session &session, QWidget *parent = nullptr);
    UnitListPanel(const db::Database &db, const Session &session, const UnitListSource &source,
                  QWidget *parent = nullptr);

    // The unit query ("temp_dw") and the grid ("DBGrid3").
    SharedQuery &units() { return m_units; }
    DataGrid *grid() const { return m_grid; }
    UnitListModel *model() const { return m_model; }
    QPushButton *upButton() const { return m_up; }
    QPushButton *downButton() const { return m_down; }
    // The title before the buttons ("树形显示").
    QLabel *titleLabel() const { return m_title; }

    // The field shown as the serial (yl2, or shenh in some forms), headed by the source's
    // serialCaption.
    void setSerialField(const QString &field);

    // Lists the unit: its hzfmb row, or the own unit's cover (fmb) for the own unit or an empty
    // code. Throws DbError.
    void openUnit(const QString &unitCode);
    // Lists the units whose names hold any of the comma-separated words (OpenUnitsByNames). A
    // text that starts with "," leaves the list as it is and returns false with the message.
    // allLevels: every level code, none left out. Throws DbError.
    bool openByNames(const QString &text, QString *message = nullptr, bool allLevels = false);
    // "上级" and "下级": false, leaving the list as it is, when there is nowhere to go.
    bool drillUp();
    bool drillDown();
    // Reopens the list by a step of the form's unit table (its top rows, its search); a database
    // failure is shown and gives false.
    bool apply(const std::function<bool(SharedQuery &, const Session &)> &step);

    // The code (a7, or the source's code field) of the current row; empty when none.
    QString currentUnitCode() const;
    // The unit chosen: the highlighted row's code, trimmed; empty when none is highlighted.
    QString chosenUnitCode() const;
    // Makes the listed unit of the code the current row again (a form keeping the unit it shows
    // after a click on another), untold by unitChosen; with no such unit listed no row is
    // highlighted nor current. False then.
    bool highlightUnit(const QString &unitCode);
    // The unit chosen in the list, told as it changes (a window's figures follow it: UnitFigures).
    HighlightedUnit *choice() const { return m_choice; }
    // Runs a step that moves the list on the form's behalf (the form loads what it shows itself):
    // the unit highlighted then is the one chosen, untold.
    void quietly(const std::function<void()> &step);

signals:
    // Another unit became current (its a7).
    void currentUnitChanged(const QString &unitCode);
    // Another unit is highlighted, and so chosen (its code, trimmed; empty when none is): told once
    // for each click, key or reopening of the list, not for the rows it passes on the way.
    void unitChosen(const QString &unitCode);
    // A click on the unit chosen already (HighlightedUnit::unitClickedAgain).
    void unitClickedAgain(const QString &unitCode);
    // The list was reopened on other units.
    void unitsReopened();

private:
    const Session &m_session;
    SharedQuery m_units;
    UnitListModel *m_model = nullptr;
    DataGrid *m_grid = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QLabel *m_title = nullptr;
    QString m_serialField = QStringLiteral("yl2");
    UnitListSource m_source;
    HighlightedUnit *m_choice = nullptr;

    void showColumns();
    bool highlightRow(const QString &unitCode);
};

}  // namespace quorin::ui
