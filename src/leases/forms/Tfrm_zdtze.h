#pragma once
// Tfrm_zdtze "其他租金标准": the stretches of a lease document's term with a rent of their own,
// opened by the registration with the document number, the asset name, the lease's rent standard
// and its start and end. "添 加 标 准 " lists the stretch of the two dates after the listed ones,
// "删 除 标 准" takes out the current one, "确  定" saves the list in place of the stored stretches
// and closes, "取  消" closes without saving (Escape asks first when stretches were typed).

#include <QList>
#include <QVariantMap>

#include "ui/forms/Form.h"

class QLineEdit;
class QPushButton;

namespace quorin::ui {
class DateInput;
class EntryLinesGrid;
}  // namespace quorin::ui

namespace quorin::leases {

class Tfrm_zdtze : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("其他租金标准"); }
    // The opening arguments: document number, asset name, rent standard, lease start and end.
    static QString djhArg() { return QStringLiteral("djh"); }
    static QString nameArg() { return QStringLiteral("name"); }
    static QString priceArg() { return QStringLiteral("price"); }
    static QString startArg() { return QStringLiteral("start"); }
    static QString endArg() { return QStringLiteral("end"); }

    explicit Tfrm_zdtze(const ui::FormContext &context, QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;         // "租赁单据号：" (disabled)
    QLineEdit *Edit2 = nullptr;         // "资产名称：" (disabled)
    ui::DateInput *startdate = nullptr; // "起始时间："
    ui::DateInput *enddate = nullptr;   // "终止日期："
    QLineEdit *Edit3 = nullptr;         // "租金标准："
    // "租赁单句号", "租赁资产名称", "起始时间", "终止日期", "租金标准"; always one empty last line
    ui::EntryLinesGrid *StringGrid1 = nullptr;
    QPushButton *Button1 = nullptr;     // "添 加 标 准 "
    QPushButton *Button2 = nullptr;     // "删 除 标 准"
    QPushButton *Button3 = nullptr;     // "确  定"
    QPushButton *Button4 = nullptr;     // "取  消"

private:
    QList<QVariantMap> m_loaded;   // the document's stretches as stored when the form opened

    void listStoredStretches();
    void addStretch();
    void removeStretch();
    void saveStretches();
    // "取  消": closes, nothing saved, without asking
    void cancel();
};

}  // namespace quorin::leases
