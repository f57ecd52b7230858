#pragma once
// 久其数据导出程序: a data source and its login, the connection tested, then the unit library and
// the cards written into fixed-width files for the finance ministry's Jiuqi software.

#include <optional>

#include "core/db/Database.h"
#include "financeexchange/logic/JiuqiSource.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace quorin::financeexchange {

class Tfrm_jq_client : public ui::Form {
    Q_OBJECT
public:
    Tfrm_jq_client(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_jq_client() override;

    QComboBox *cbAliasName = nullptr;
    QLineEdit *ed_sa = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *Label4 = nullptr;

private:
    void testConnection();
    void exportFiles();

    QList<JiuqiSourceChoice> m_choices;
    std::optional<db::Database> m_source;
};

}  // namespace quorin::financeexchange
