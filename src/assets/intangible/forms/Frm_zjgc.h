#pragma once
// TFrm_zjgc "在建工程登记": one construction project's record. Opened with the argument "id" it
// shows that record to modify ("保存") or to copy under a new number ("另存为"); without it, a new
// record. "清除" empties the fields (层数 1), "打卡片" previews the card of the fields as they
// stand, "退出" closes. The button "..." beside 分类号 opens the class tree over the form; a node
// chosen writes its code. Enter moves to the next field. A save that succeeds empties the fields
// and closes the form; the label above shows the highest project number stored.

#include "ui/forms/Form.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorin::ui {
class DateInput;
}

namespace quorin::intangible {

class TFrm_zjgc : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_zjgc(const ui::FormContext &context, QWidget *parent = nullptr);

    // The argument naming the record to open on.
    static constexpr const char *kIdArgument = "id";

    QLabel *Lab_max = nullptr;
    QLineEdit *id = nullptr;   // hidden: the record's key, empty for a new one
    QLineEdit *classifyno = nullptr;
    QLineEdit *itemcode = nullptr;
    QLineEdit *itemname = nullptr;
    QComboBox *itemtype = nullptr;
    QLineEdit *affirm = nullptr;
    QLineEdit *affirmfile = nullptr;
    QComboBox *fundsource = nullptr;
    QComboBox *structure = nullptr;
    QComboBox *purpose = nullptr;
    QComboBox *office = nullptr;
    QComboBox *duty = nullptr;
    QComboBox *proprietor = nullptr;
    QComboBox *state = nullptr;
    QComboBox *office_2 = nullptr;   // hidden: kept as loaded
    QSpinBox *floor = nullptr;
    ui::DateInput *startdate = nullptr;
    ui::DateInput *planfinishdate = nullptr;
    ui::DateInput *optiondate = nullptr;
    ui::DateInput *assetdate = nullptr;
    QFrame *Pan_tree = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QLabel *StatusBar1 = nullptr;

    // The line edit of a column (texts, amounts and areas).
    QLineEdit *edit(const QString &column) const { return m_edits.value(column); }

    // "清除", "保存", "另存为", "打卡片".
    void clearFields();
    bool save();
    bool saveAs();
    bool printCard();
    // "..." and the tree's buttons.
    void showClassTree();

    // Escape closes the class tree first, then the form (asking before it drops typed data).
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QString, QLineEdit *> m_edits;
    QHash<QString, QString> m_loaded;   // the record as loaded
    QString m_unit;                     // the loaded record's unit

    void build();
    void load(int recordId);
    void refreshHighest();
    QHash<QString, QString> typed() const;
    int recordId() const;
    void closeSaved();
};

}  // namespace quorin::intangible
