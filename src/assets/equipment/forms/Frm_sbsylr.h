#pragma once
// TForm4 "设备使用数据录入": one usage and income entry (sbsylr row) per equipment number. In add
// mode the operator finds a live equipment card of any unit and records its use; in delete and
// modify mode the entries themselves are searched and picked. "预览" shows every entry as the
// report "设备使用登记报表".

#include <QDialog>

#include "core/report/LaidOutDocument.h"
#include "core/ui/forms/FormContext.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QTableWidget;

namespace quorin {
class TDataM1;
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::equipment {

class TForm4 : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Delete, Modify };

    // Entries cover every unit, so the session is not read; it is taken as every form takes it.
    TForm4(TDataM1 &data, Session &session, QWidget *parent = nullptr);
    void setPrompts(const ui::FormPrompts &prompts) { m_prompts = prompts; }

    QRadioButton *RadioButton1 = nullptr;   // "新增"
    QRadioButton *RadioButton2 = nullptr;   // "删除"
    QRadioButton *RadioButton3 = nullptr;   // "修改"
    QLineEdit *classifyno = nullptr;        // "分类号："
    QLineEdit *fixtureno = nullptr;         // "设备编号："
    QLineEdit *name = nullptr;              // "设备名称："
    QDateEdit *startdate = nullptr;         // "登记时间："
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
    void preview();

private:
    TDataM1 &m_data;
    ui::FormPrompts m_prompts;
    Mode m_mode = Mode::Add;

    const db::Database &db() const;
    void build();
    void fillLists();
    void lockIdentity(bool locked);
    void fillGrid(QTableWidget *grid, const QList<QVariantMap> &rows);
    bool refuse(const QString &message, QWidget *focus = nullptr);
    QVariantList values() const;
};

}  // namespace quorin::equipment
