#pragma once
// The core and the five card registers, for a test program whose subsystem reads or writes every
// kind of card. Header only: the kit's own test support links no register; a program calling this
// links the registers itself.

#include "assets/books/BooksModule.h"
#include "assets/buildings/BuildingsModule.h"
#include "assets/equipment/EquipmentModule.h"
#include "assets/furniture/FurnitureModule.h"
#include "assets/other/OtherModule.h"
#include "core/module/Module.h"
#include "ui/CoreModule.h"

namespace quorin::assets::test {

inline void AddCardRegisterModules(ModuleList &modules)
{
    modules.add(ui::coreModule());
    modules.add(equipment::equipmentModule());
    modules.add(buildings::buildingsModule());
    modules.add(furniture::furnitureModule());
    modules.add(books::booksModule());
    modules.add(other::otherModule());
}

}  // namespace quorin::assets::test
