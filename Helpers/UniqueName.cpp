#include "Helpers/UniqueName.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace ORN {
namespace FS {

std::filesystem::path GenerateUniqueName() {
  // Made on first use, seeded from the system's entropy; main thread only.
  static boost::uuids::random_generator generator;
  return boost::uuids::to_string(generator());
}

}  // namespace FS
}  // namespace ORN
