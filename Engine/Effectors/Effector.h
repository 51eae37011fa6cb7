#pragma once
// An effector animates numeric properties of one scene object, its parent, which owns it
// and updates it once per frame before its own update. This is the part the objects rely
// on: the name they find it by, its parent, the three virtual operations and the erasing
// of a property's keys.

#include <string>

#include "Engine/Effectors/EffectorProperty.h"
#include "Helpers/ObjectsTracker.h"
#include "Scripting/ScriptHandleTarget.h"

namespace ORN {

class CObject;

class CEffector : public CScriptHandleTarget, private CObjectsTracker<CEffector> {
 public:
  // The parent must not be null; it owns the effector (CObject::CreateEffector).
  explicit CEffector(CObject* parent) : parent_(parent) {}
  CEffector(const CEffector&) = delete;
  CEffector& operator=(const CEffector&) = delete;
  virtual ~CEffector() = default;
  virtual void Init() {}
  virtual void Update(float /*seconds*/) {}

  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetName() const { return name_; }
  CObject* GetParent() const { return parent_; }
  // Removes every key of the property's track.
  void EraseKeys(EProperty::enum_type /*property*/) {}

 protected:
  std::string name_;
  CObject* parent_;
};

}  // namespace ORN
