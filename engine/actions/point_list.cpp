/*
 * Creates empty pooled lists; a caller must retain one to keep it.
 */
#include "actions/point_list.h"

namespace loom {

PointList* PointList::create(size_t reserve) {
    auto* list = new PointList();
    list->points_.reserve(reserve);
    list->autorelease();
    return list;
}

}  // namespace loom
