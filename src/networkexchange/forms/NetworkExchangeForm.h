#pragma once
// The base of the forms that exchange cards with the asset system's network edition: the boxes
// of the categories, the server unit and the local unit (each chosen by its identifier), the date
// range, the grid of the last step's rows, the progress line and bar, the connection hint shown
// when the network edition cannot be used, and the two buttons. Each form gives its design and
// the run its Button1 starts.

#include <QDate>
#include <QSet>
#include <optional>
#include <utility>

#include "networkexchange/logic/NetworkEdition.h"
#include "networkexchange/logic/NetworkSteps.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
}

namespace quorin::networkexchange {

struct NetworkFormDesign {
    QString objectName;      // "frm_mainint"
    QString caption;         // "十一类网络数据接口"
    QString buttonCaption;   // Button1: "导入服务器数据库"
    ServerIdColumn idColumn = ServerIdColumn::Comid0;
    bool structuresShown = false;   // CheckBox8 shown (and ticked); hidden and unticked otherwise
    bool localListShown = true;     // the local unit list (the stand-alone upload has none)
    bool localOwnUnitOnly = false;  // the local units of the own cover (fmb), not the unit library
    bool dateRangeShown = true;
    QString gridLabel;       // Label2: "单机版数据显示", "网络版数据显示"
};

class NetworkExchangeForm : public ui::Form {
    Q_OBJECT
public:
    NetworkExchangeForm(const ui::FormContext &context, const NetworkFormDesign &design, QWidget *parent = nullptr);

    const NetworkFormDesign &design() const { return m_design; }

    // The ticked boxes (hidden ones as they stand).
    QSet<Box> checkedBoxes() const;
    // Inverts the boxes the operator sees; hidden ones keep their state.
    void invertVisibleBoxes();
    // With "从" ticked, the two dates; a date that is no calendar date refuses naming its field
    // (call it inside run()).
    std::optional<std::pair<QDate, QDate>> dateRange() const;
    // The units chosen, or none.
    std::optional<ServerUnit> chosenServerUnit() const;
    std::optional<LocalUnit> chosenLocalUnit() const;
    // The network edition, when it opened; else why it did not (the refusal's or the connection's
    // message, for a form to say when the operator asks for a run).
    const std::optional<db::Database> &network() const { return m_network; }
    const QString &networkFailure() const { return m_networkFailure; }
    // True when the network edition opened; else says why it did not and gives false (a run
    // asks this first: the empty lists alone do not tell the operator what is wrong).
    bool networkReady();
    // While a run goes on Button1 is disabled (and enabled again however the run ends).
    void setBusy(bool busy);
    // The sink of a run's progress: Label1's text and pgb_1 (left as it stands for a maximum of
    // -1), repainted at most every 100 ms.
    Progress progressSink();
    // Shows the rows of the list in DBGrid1.
    void showRows(const db::Database &db, const QString &sql, const QVariantList &params);

    QFrame *Panel1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;   // "反选"
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr, *CheckBox8 = nullptr,
              *CheckBox9 = nullptr;
    QLabel *Label5 = nullptr;              // the route text
    QCheckBox *CheckBox10 = nullptr;       // "从"
    ui::DateInput *startdate = nullptr;
    QLabel *Label3 = nullptr;              // "到"
    ui::DateInput *enddate = nullptr;
    QLabel *Label4 = nullptr;              // "选择服务器单位"
    QComboBox *DBLookupComboBox1 = nullptr;
    QLabel *Label6 = nullptr;              // "选择本地单位："
    QComboBox *DBLookupComboBox2 = nullptr;
    QLabel *Label2 = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;
    QProgressBar *pgb_1 = nullptr;
    QFrame *Panel6 = nullptr;              // the connection hint
    QLabel *Label1 = nullptr;              // the progress text
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;        // "退出"

protected:
    // What Button1 runs; the forms give it.
    virtual void exchange() {}
    // The box of a category.
    QCheckBox *boxOf(Box box) const;

private:
    NetworkFormDesign m_design;
    std::optional<db::Database> m_network;
    QString m_networkFailure;
    ui::SqlGridModel *m_rows = nullptr;
    qint64 m_lastPaint = 0;

    void buildBoxes();
    void buildUnits();
    void loadUnits();
    void chooseServerUnit();
    void chooseLocalUnit();
    void showRoute();
};

}  // namespace quorin::networkexchange
