/*
 * Registers a minimal component with one field and one handler under fixed names, so that code
 * looking them up by name works in a test world.
 */
#include "tests/support/advert_stand_in.hpp"

namespace er::test {

const ComponentType& RoomStandIn::staticType() {
  static const ComponentType t = TypeBuilder<RoomStandIn>("RoomStandIn")
                                     .field<&RoomStandIn::door>("door")
                                     .handler<&RoomStandIn::Kouryaku_Open>("Kouryaku_Open")
                                     .build();
  return t;
}

void registerStandIn(ComponentRegistry& registry) {
  registry.add(RoomStandIn::staticType());
}

}  // namespace er::test
