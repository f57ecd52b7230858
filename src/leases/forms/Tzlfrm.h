#pragma once
// "设置承租客户联系资料": the lessees' contacts of a unit and the units below it. The unit list on
// the left chooses the unit (the current unit at first) whose contacts are listed and under which
// a new or changed contact is filed; the mode buttons choose what "保存" does to the fields and the
// contact current in the list.

#include <QHash>
#include <QList>
#include <QVariantMap>

#include "ui/forms/Form.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quorin::ui {
class UnitFigures;
class DataGrid;
class RowsGridModel;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::leases {

class Tzlfrm : public ui::Form {
    Q_OBJECT
public:
    Tzlfrm(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName() { return QStringLiteral("客户资料"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::UnitListPanel *m_units = nullptr;
    ui::UnitFigures *m_figures = nullptr;   // the unit whose contacts are listed, which files the next one
    QRadioButton *RadioButton1 = nullptr;   // 增加
    QRadioButton *RadioButton2 = nullptr;   // 修改
    QRadioButton *RadioButton3 = nullptr;   // 删除
    QLineEdit *Edit1 = nullptr;             // 单位
    QComboBox *Edit3 = nullptr;             // 性别
    QPlainTextEdit *Memo1 = nullptr;        // 地址
    QHash<QString, QLineEdit *> m_edits;    // the other fields by column
    ui::DataGrid *DBGrid1 = nullptr;
    ui::RowsGridModel *m_contactsModel = nullptr;
    QList<QVariantMap> m_contacts;          // the list as loaded
    QString m_unitCode;                     // the unit a saved contact is filed under

    void listContacts(const QString &unitCode);
    bool chooseUnit();
    void contactChosen();
    void save();
    void clearFields();
    void previewContacts();
    QVariantMap fields() const;
    QVariantMap currentContact() const;
};

}  // namespace quorin::leases
