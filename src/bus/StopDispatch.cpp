#include "bus/StopDispatch.h"

namespace game {

void DispatchPassengersAt(RouteSignals& route, StopPlan plan, int parkingNumber) {
  switch (plan) {
    case StopPlan::SingleStop:
      for (int passenger = 0; passenger < 3; ++passenger) route.PassengerControlFunc(passenger);
      break;
    case StopPlan::TwoStop:
      if (parkingNumber == 1) {
        route.PassengerControlFunc(0);
        route.PassengerControlFunc(1);
      } else if (parkingNumber == 2) {
        route.PassengerControlFunc(2);
      }
      break;
    case StopPlan::None:
      break;
  }
}

}  // namespace game
