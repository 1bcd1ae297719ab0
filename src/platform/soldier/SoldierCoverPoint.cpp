/*
 * Lists the cover point with its world's squad while it is enabled, which is where FindCover
 * looks.
 */
#include "platform/soldier/SoldierCoverPoint.h"

#include "platform/soldier/SoldierSquad.h"

namespace tf {

void SoldierCoverPoint::OnEnable() { SoldierSquad::Of(world()).AddCover(*this); }

void SoldierCoverPoint::OnDisable() {
    SoldierSquad::Of(world()).RemoveCover(*this);
    // FindCover skips a point held by another soldier, so a claim left here would outlast the
    // disabling.
    occupant.Reset();
}

}  // namespace tf
