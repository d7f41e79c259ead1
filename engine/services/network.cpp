/*
 * An override, true or false, wins over the machine's own answer.
 */
#include "engine/services/network.h"

namespace zn {

NetworkReachability Network::reachability() {
  bool up = override_ ? *override_ : QueryMachine();
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace zn
