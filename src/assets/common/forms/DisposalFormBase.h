#pragma once
// The frame of a register's disposal form: the manners chosen by radio buttons (报损, 报废, 调拨,
// 出售/变卖 dispose of the card; 调整 changes a card that stays), the list of the cards a lookup
// found, picked by a click or a key, the buttons "清 屏", "保 存" and "退 出", and the status line
// "录入员 … 操作日期 … 当前状态 …". Entering a disposal manner clears the form and the list;
// entering 调整 keeps the card picked. The register's form lays these out with its own fields
// and says what a pick, a disposal and an adjustment do.

#include <QList>
#include <QVariantMap>
#include <optional>

#include "assets/common/forms/RowGrid.h"
#include "assets/common/logic/CardDisposal.h"
#include "ui/forms/Form.h"

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QLabel;
class QRadioButton;
class QTableWidget;

namespace quorin::ui {
class DateInput;
}

namespace quorin::assets {

struct CardTable;

class DisposalFormBase : public ui::Form {
    Q_OBJECT
public:
    QRadioButton *radiobutton1 = nullptr;   // 报损
    QRadioButton *RadioButton3 = nullptr;   // 报废
    QRadioButton *RadioButton2 = nullptr;   // 调拨
    QRadioButton *RadioButton4 = nullptr;   // 出售/变卖
    QRadioButton *RadioButton5 = nullptr;   // 调整 (null without it)
    QTableWidget *DBGrid1 = nullptr;        // the cards found

    int listedCount() const { return int(m_listed.size()); }
    virtual bool cardPicked() const = 0;
    // The manner's word as the status line shows it.
    QString operationName() const { return m_operation; }
    // "保 存": refused without a picked card (the register's message, its code field focused);
    // the adjustment in mode 调整, else the disposal.
    bool save();
    // "清 屏"
    virtual void clearDisposalFields() = 0;

protected:
    // The table gives the message of a save without a picked card and the field it focuses.
    DisposalFormBase(const ui::FormContext &context, QWidget *parent, const QString &objectName, const QString &title,
                     const CardTable &table);

    // The list of the cards found, the form's main list; a click or a key on a row picks it.
    QTableWidget *buildCardList(const RowGridColumns &columns, QWidget *parent);
    // The five manners' radio buttons into the layout, the form opening on 报损. transferWord is
    // what the status line calls 调拨.
    // A register without 调整 leaves it out (RadioButton5 stays null).
    void addManners(QBoxLayout *layout, QWidget *parent, const QString &transferWord = QStringLiteral("调拨"),
                    bool withAdjustment = true);
    // "清 屏", "保 存" and "退 出" into the layout.
    void addCommandButtons(QBoxLayout *layout, QWidget *parent);
    // The panel "Panel1" holding those buttons in a column.
    QWidget *buildCommandPanel(QWidget *parent);
    // The status line, named so.
    QLabel *buildStatusLine(const QString &objectName, QWidget *parent);
    void showStatus();

    // The fields of a disposal as the register's form lays them out, and what they hold with the
    // manner entered.
    struct DisposalFields {
        QComboBox *account;
        QLineEdit *fileno;
        ui::DateInput *date;
        QLineEdit *pgje;
        QLineEdit *czje;
        QLineEdit *voucher;
        QComboBox *dutyman;
        QLineEdit *abstract;
    };
    DisposalInput typedDisposal(const DisposalFields &fields) const;

    // The count typed against the stock the form shows: a count above it goes back to it, with
    // the message. None while no stock is shown (no card picked).
    std::optional<int> countWithinStock(QSpinBox *count, const QLineEdit *stock, int typed, const QString &message);

    // Lists the rows a lookup found (none picked), or empties the list.
    void showListed(const QList<QVariantMap> &rows);
    void closeList() { showListed({}); }
    const QVariantMap &listedRow(int row) const { return m_listed.at(row); }

    // The message of a save without a picked card: the table's, unless the form's page says otherwise.
    virtual QString noCardMessage() const { return m_noCardMessage; }

    // A listed row picked by the operator.
    virtual void pickRow(const QVariantMap &row) = 0;
    // After a manner is entered (a disposal manner has cleared the form and the list): the form
    // shows the page of a disposal or of 调整.
    virtual void mannerEntered(bool disposal) = 0;
    virtual bool dispose() = 0;
    virtual bool adjust() = 0;

private:
    QString m_noCardMessage;
    QString m_codeField;
    QString m_operation = QStringLiteral("报损");
    QList<QVariantMap> m_listed;
    RowGridColumns m_columns;
    QLabel *m_status = nullptr;

    void enterManner(const QString &word, bool disposal);
};

}  // namespace quorin::assets
