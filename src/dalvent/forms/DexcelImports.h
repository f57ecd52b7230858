#pragma once
// The import commands of the card package's window: the package's cards into the main database
// ("卡片系统导岚曜系统"), and a backup's records into the summary database under a chosen unit
// ("汇总版接卡片备份文件设置", "BR文件导汇总版"), wired to the window's widgets.

#include <QObject>

#include "dalvent/logic/PackageValues.h"

namespace quorin::dalvent {

class Tfrm_dexcel;

class DexcelImports : public QObject {
    Q_OBJECT
public:
    explicit DexcelImports(Tfrm_dexcel *form);

private:
    CategoryChoice categories() const;
    void importPackageCards();
    void showBackupPanel();
    void unitChosen(const QString &code);
    void importBackup();

    Tfrm_dexcel *m_form;
};

}  // namespace quorin::dalvent
