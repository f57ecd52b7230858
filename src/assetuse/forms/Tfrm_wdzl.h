#pragma once
// "资产报告登记", the entry dialog of the report documents: stores a file as a new document of the
// unit the document form handed over, or deletes the document last clicked in its list; "查  看"
// and "另  存" work on the chosen file on disk.

#include <QList>
#include <QVariantMap>

#include "ui/forms/Form.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QStatusBar;

namespace quorin::ui {
class DataGrid;
class RowsGridModel;
}  // namespace quorin::ui

namespace quorin::assetuse {

class Tfrm_wdzl : public ui::Form {
    Q_OBJECT
public:
    // The opener's arguments: dwdm, a1 and updwdm of the unit the documents are stored under.
    Tfrm_wdzl(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName() { return QStringLiteral("资产报告登记"); }

    // "另  存" to a name already chosen (the dialog's answer).
    void copyFileTo(const QString &chosen);

private:
    QLineEdit *adv_fieldname = nullptr;
    QLineEdit *code = nullptr;
    QLineEdit *name = nullptr;
    QComboBox *ntype = nullptr;
    QLineEdit *Memo1 = nullptr;
    QLineEdit *houz = nullptr;
    QLineEdit *id = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;
    ui::RowsGridModel *m_model = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QList<QVariantMap> m_documents;
    QString m_search;

    void chooseFile();
    void takeExtension();
    // A file name without an extension is told to the clerk.
    void tellInvalidName();
    void save();
    void searchByNumber();
    void showList(const QString &number);
    void chooseRow();
    void viewFile();
    void copyFile();
};

}  // namespace quorin::assetuse
