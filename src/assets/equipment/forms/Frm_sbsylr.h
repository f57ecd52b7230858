#pragma once
// TForm4 "设备使用数据录入": one usage and income entry per equipment number (logic/UsageEntries.h).
// In add mode the operator finds a live equipment card of any unit and records its use; in delete
// and modify mode the entries themselves are searched and picked. "预览" shows every entry as the
// report "设备使用登记报表" (not modal).

#include "assets/equipment/logic/UsageEntries.h"
#include "ui/forms/Form.h"

class QComboBox;
namespace quorin::ui {
class DateInput;
}
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QTableWidget;

namespace quorin::equipment {

class TForm4 : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Add, Delete, Modify };

    // Entries cover every unit: the session is not read.
    explicit TForm4(const ui::FormContext &context, QWidget *parent = nullptr);

    QRadioButton *RadioButton1 = nullptr;   // "新增"
    QRadioButton *RadioButton2 = nullptr;   // "删除"
    QRadioButton *RadioButton3 = nullptr;   // "修改"
    QLineEdit *classifyno = nullptr;        // "分类号："
    QLineEdit *fixtureno = nullptr;         // "设备编号："
    QLineEdit *name = nullptr;              // "设备名称："
    ui::DateInput *startdate = nullptr;         // "登记时间："
    QComboBox *usedirection = nullptr;      // "使用方向："
    QLineEdit *syje = nullptr;              // "收益金额："
    QComboBox *dutyman = nullptr;           // "负责人："
    QComboBox *office = nullptr;            // "使用部门：" as "code、name"
    QLineEdit *abstract1 = nullptr;         // "备注："
    QTableWidget *DBGrid1 = nullptr;        // equipment cards found (add mode)
    QTableWidget *DBGrid2 = nullptr;        // entries found (delete and modify mode)
    QStatusBar *StatusBar1 = nullptr;

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // Enter in an identity field: the field's text as a prefix of its column.
    void search(QLineEdit *field);
    void pickCard(int row);
    void pickEntry(int row);
    bool save();
    report::LaidOutDocument reportDocument() const;
    void previewReport();

private:
    Mode m_mode = Mode::Add;
    QList<UsageEntry> m_cards;     // the rows of DBGrid1
    QList<FoundUsageEntry> m_entries;   // the rows of DBGrid2
    // the stored rows of the picked entry's number, which its modification or deletion compares with
    LoadedUsageRows m_pickedRows;

    void build();
    void fillLists();
    void lockIdentity(bool locked);
    static void fillGrid(QTableWidget *grid, const QList<UsageEntry> &rows);
    void showEntry(const UsageEntry &entry);
    UsageEntry typedEntry() const;
};

}  // namespace quorin::equipment
