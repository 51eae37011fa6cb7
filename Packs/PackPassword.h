#pragma once
// The program's own pack password. It is never stored whole in the program: it is put
// together at run time. Packs are built with it unless another password is given; the
// engine takes another one from its settings. Never write it to a log.

#include <string>

namespace ORN {
namespace Pack {

std::string DefaultPassword();

}  // namespace Pack
}  // namespace ORN
