/*
 * Makes each new item a closed ring of one, so next is not null from the start.
 */
#include "tasks/linked_item.h"

#include "text/cdt.h"

LinkedItem::LinkedItem(const char* itemName) : next(this) { CopyField(name, itemName); }
