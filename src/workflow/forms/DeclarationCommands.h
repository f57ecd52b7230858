#pragma once
// The declaration editor's commands on offline files and cards, usable without the editor shown:
// each asks what it asks the operator first, then runs one logic call and tells the result.

#include <QList>
#include <QString>

#include "ui/forms/FormContext.h"
#include "workflow/logic/DeclarationCardCheck.h"

class QWidget;

namespace quorin::workflow {

// "接   收" and the main-window command "接收离线处置申报": offers the open dialog ("*.data"; Cancel
// ends), reads the file, asks "该单据已经存在，是否替换该单据" when its document is held (No ends
// with nothing changed), receives it and says "接收完成". A bad file or a refused unit is told,
// and nothing is written. True when the document was received.
bool ReceiveDeclarationFile(const ui::FormContext &context, QWidget *parent);

// "审核下发": "请先选择要下发的记录单号！" without a number; offers the save dialog with the name of
// the unit, the declaration date as the editor shows it and "处置审批" (Cancel ends); writes the
// result file and says "下发完毕". True when the file was written.
bool SendResultFile(const ui::FormContext &context, QWidget *parent, const QString &number,
                     const QString &declarationDate);

// "卡片检测": checks the detail rows against the unit's cards and tells the two lists.
void ShowCardCheck(const ui::FormContext &context, QWidget *parent, const QString &unitCode,
                   const QList<DeclaredAsset> &assets);

// The main-window command "接收离线处置申报" (side-panel group "审批管理", menu "资产基础管理 / 固定资产管理 /
// 资产报废").
void RegisterDeclarationFileCommands(ui::CommandRegistry &commands);

}  // namespace quorin::workflow
