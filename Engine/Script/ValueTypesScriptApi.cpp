/*
 * Gives Lua scripts value types for lists, rectangles and vectors. The list functions are
 * templates over the element type, and `ListClass` binds one set of them under a script name, so
 * all three lists behave alike. Access by index goes through one bounds check. Registration must
 * run before a vector is pushed to a script, because luabind has to know the class by then.
 */
#include "Engine/Script/ValueTypesScriptApi.h"

#include <luabind/luabind.hpp>
#include <luabind/operator.hpp>
#include <luabind/return_reference_to_policy.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "lle/lleRect.h"
#include "lle/lleVector.h"

namespace ORN {
namespace {

// Scripts index from 0; an index outside the list is a script error, never a read out of
// bounds.
template <class T>
std::size_t CheckedIndex(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    // Luabind turns the exception into a Lua error. Index 3 in a list of 3 fails, as the last
    // valid index is 2.
    throw std::out_of_range("index " + std::to_string(index) + " is outside a list of " +
                            std::to_string(list.size()));
  }
  return static_cast<std::size_t>(index);
}

// Returns a copy, so changing a fetched element leaves the list as it was.
template <class T>
T Get(const std::vector<T>& list, int index) {
  return list[CheckedIndex(list, index)];
}

template <class T>
void Erase(std::vector<T>& list, int index) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(list, index)));
}

template <class T>
void PushBack(std::vector<T>& list, const T& value) {
  list.push_back(value);
}

template <class T>
int Size(const std::vector<T>& list) {
  return static_cast<int>(list.size());
}

template <class T>
void Clear(std::vector<T>& list) {
  list.clear();
}

// Only describes the class; it becomes visible to scripts when `module(L)` receives it.
template <class T>
luabind::class_<std::vector<T>> ListClass(const char* name) {
  return luabind::class_<std::vector<T>>(name)
      .def(luabind::constructor<>())
      .def("push_back", &PushBack<T>)
      .def("get", &Get<T>)
      .def("size", &Size<T>)
      .def("erase", &Erase<T>)
      .def("clear", &Clear<T>);
}

// Bound with `return_reference_to(_1)`, so the script gets the same vector back, not a copy.
lleVector& Rotate(lleVector& v, float angle) { return v.Rotate(angle); }
float Angle(const lleVector& v, const lleVector* other) { return v.Angle(other); }
// A separate function, because scripts cannot use C++ default arguments; null stands for no other
// vector.
float OwnAngle(const lleVector& v) { return v.Angle(nullptr); }
float Length(const lleVector& v) { return v.Length(); }

}  // namespace

void RegisterValueTypesScriptApi(lua_State* L) {
  using namespace luabind;
  module(L)[ListClass<std::string>("vector_string"), ListClass<double>("vector_double"),
            ListClass<lleVector>("vector_vector"),
            class_<lleRect>("Rect")
                .def(constructor<>())
                .def(constructor<float, float, float, float>())
                .def_readwrite("x1", &lleRect::x1)
                .def_readwrite("y1", &lleRect::y1)
                .def_readwrite("x2", &lleRect::x2)
                .def_readwrite("y2", &lleRect::y2),
            class_<lleVector>("Vector")
                .def(constructor<>())
                .def(constructor<float, float>())
                .def_readwrite("x", &lleVector::x)
                .def_readwrite("y", &lleVector::y)
                .def("Length", &Length)
                .def("Rotate", &Rotate, return_reference_to(_1))
                .def("Angle", &Angle)
                .def("Angle", &OwnAngle)
                .def(-self)
                .def(self + self)
                .def(self - self)
                .def(self * float())
                .def(self / float())
                .def(self == self)];
}

// Lua gets its own copy. The temporary's reference ends with this line, while the value left on
// the stack stays for the call.
void SScriptValue<lleVector>::Push(lua_State* L, const lleVector& value) { luabind::object(L, value).push(L); }

}  // namespace ORN
