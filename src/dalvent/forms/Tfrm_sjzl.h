#pragma once
// "资产分类号修错": the equipment cards' class codes made to fit the package's code table; the cards
// left as they were are listed.

#include "dalvent/forms/DalventForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quorin::dalvent {

class Tfrm_sjzl : public DalventForm {
    Q_OBJECT
public:
    Tfrm_sjzl(const ui::FormContext &context, DalventData &data, QWidget *parent = nullptr);

    QPlainTextEdit *unrepairedCards = nullptr;   // the numbers of the cards left, one a line
    QLabel *outcome = nullptr;                   // how many cards were read and changed
    QPushButton *repairButton = nullptr;         // "数据处理"
    QPushButton *exitButton = nullptr;           // "退出"

private:
    void repairCodes();
};

}  // namespace quorin::dalvent
