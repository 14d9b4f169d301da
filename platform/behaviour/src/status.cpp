/*
 * Maps each Status to its name, with "?" for a value outside the three cases.
 */
#include "bf/behaviour/status.h"

namespace bf::bt {

std::string_view StatusName(Status status) {
  switch (status) {
    case Status::Running:
      return "Running";
    case Status::Success:
      return "Success";
    case Status::Failure:
      return "Failure";
  }
  return "?";
}

}  // namespace bf::bt
