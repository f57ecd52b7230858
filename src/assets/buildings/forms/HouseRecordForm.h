#pragma once
// The frame the room, expansion and condition forms share: the three operations chosen by radio
// buttons ("新增记录" when the form opens, "删除记录", "修改记录"), the command column ("清 屏",
// "保 存", "退 出"), the search fields housecode and housename in "请输入要定位的房屋：", the lists
// left of the fields, the two lines of guidance and the status bar (operator, date, mode).
//
// In the new mode a search lists the live buildings (DBGrid1) and a pick holds one; in the other
// two it lists the form's records (DBGrid2, or DBGrid1 again) and a pick loads one. While
// something is picked the search fields are disabled: an enabled housecode means nothing is
// picked. "清 屏", a successful save and a change of mode return the form to waiting for a pick.
//
// Activation refills the form's choosers and keeps what the operator typed.

#include <QVariantMap>
#include <functional>
#include <optional>

#include "assets/buildings/logic/HouseRecords.h"
#include "ui/forms/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::buildings {

class HouseRecordForm : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { New, Delete, Modify };

    // What sets one form apart.
    struct Frame {
        QString formName;          // "Frm_fwfj"
        QString caption;           // "房屋房间管理"
        QString statusBarName;     // "StB_fwfj"
        QString dateCaption;       // status panel 2: "登记日期" or "操作日期"
        QString newModeText;       // status panel 5 after "新增记录" is chosen
        QString guidance;          // the second line of guidance
        QHash<QString, QString> houseColumns;    // the building list's columns and titles
        QHash<QString, QString> recordColumns;   // the record list's
        QString recordListName;    // "DBGrid2"; empty: DBGrid1 lists the records too
        QString recordBoxTitle;    // the group box GroupBox2 around the record list; empty: none
        bool keepHouseListAfterInsert = false;
    };

    HouseRecordForm(const ui::FormContext &context, const Frame &frame, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    // Enters a mode as its radio button does: clears the fields, closes the lists.
    void setMode(Mode mode);
    void clearScreen();   // "清 屏"
    void save();          // "保 存"

    bool isPicked() const;
    // Status bar panels from 0: "录入员", operator, date caption, today, "当前状态", mode text.
    QString statusText(int panel) const;

    QLineEdit *housecode = nullptr;
    QLineEdit *housename = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;
    ui::DataGrid *recordList = nullptr;   // DBGrid2, or DBGrid1

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // What each form provides.
    virtual ListQuery houseSearch(RecordHouseSearch by, const QString &text) const = 0;
    virtual ListQuery recordSearch(RecordHouseSearch by, const QString &text) const = 0;
    // The record of a row of the record list onto the fields; true when it was loaded.
    virtual bool loadRecord(int row) = 0;
    // The form's own fields emptied (the search fields and the pick are the frame's).
    virtual void clearFields() = 0;
    // The save of a mode: its checks, made before the operator is asked ("要增加该记录吗？" ...),
    // and its write, run on OK.
    struct SaveSteps {
        std::function<void()> check;
        std::function<void()> write;
    };
    virtual SaveSteps saveSteps(Mode mode) = 0;
    // At every showing and activation: the choosers refilled, keeping their text.
    virtual void refreshChoosers() {}
    // A building was picked in the new mode.
    virtual void housePicked(const PickedHouse &house) { Q_UNUSED(house); }

    // The fields in the centre of the form, each beside its label, `perRow` to a row; each field
    // bound to the column a refusal names. Enter in one of them moves the focus to the next control.
    struct LabelledField {
        QString label;
        QWidget *widget;
        QString column;
    };
    void setFields(QWidget *fields, const QList<LabelledField> &labelled, int perRow);
    // The building picked in the new mode.
    const std::optional<PickedHouse> &pickedHouse() const { return m_house; }
    // Holds a loaded record's building in the search fields (disabled).
    void holdPicked(const QString &code, const QString &name);
    // A value of a row of the record list.
    QVariant recordValue(int row, const QString &field) const;

private:
    Frame m_frame;
    Mode m_mode = Mode::New;
    std::optional<PickedHouse> m_house;
    bool m_fillingList = false;
    int m_movedToRow = -1;

    ui::SqlGridModel *m_houseModel = nullptr;
    ui::SqlGridModel *m_recordModel = nullptr;
    QStackedWidget *m_lists = nullptr;
    QGroupBox *m_recordBox = nullptr;
    QVBoxLayout *m_centre = nullptr;
    QRadioButton *m_radios[3] = {nullptr, nullptr, nullptr};
    QList<QLabel *> m_panels;

    void build();
    void connectPicks(ui::DataGrid *grid);
    void rowChosen(ui::DataGrid *grid, int row);
    void search(RecordHouseSearch by, const QString &text);
    void closeLists();
    void showList();
    void pickHouse(int row);
    void unpick();
};

}  // namespace quorin::buildings
