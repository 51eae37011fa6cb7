// The script classes "IButtonListener" (a base for the screens, with nothing callable)
// and "CScreenObject" with the screen's sound handles.

#include "Audio/AmbientSound.h"
#include "Audio/Music.h"
#include "Audio/Sound.h"
#include "Engine/Screens/ScreenObject.h"
#include "Scripting/ScriptHandle.h"

namespace ORN {

// CWidgetObject has to be registered in this state before this runs, because luabind looks up the
// classes named in bases when it registers the derived one.
void CScreenObject::RegisterScriptApi(lua_State* L) {
  using namespace luabind;
  // Registered in a statement of its own ahead of CScreenObject, which names it as a base.
  module(L)[class_<IButtonListener>("IButtonListener")];
  // ScreenDestroy is virtual, so a script's call reaches a derived screen's override. ScreenShow
  // is not and goes straight to StartFadeIn, so on a scripted screen it starts the fade without
  // the "OnShow" call that Show makes. The Create and Get methods return raw pointers with no
  // adopt policy: the screen stays the owner, and a script ends a handle early through the Destroy
  // methods.
  module(L)[class_<CScreenObject, bases<CWidgetObject, IButtonListener>>("CScreenObject")
                .def("ScreenDestroy", &CScreenObject::ScreenDestroy)
                .def("ScreenHide", &CScreenObject::ScreenHide)
                .def("ScreenShow", &CScreenObject::ScreenShow)
                .def("GetFadeSpeedMultiplier", &CScreenObject::GetFadeSpeedMultiplier)
                .def("SetFadeSpeedMultiplier", &CScreenObject::SetFadeSpeedMultiplier)
                .def("IsDestroy", &CScreenObject::IsDestroy)
                .def("CreateSound", &CScreenObject::CreateSound)
                .def("CreateAmbientSound", &CScreenObject::CreateAmbientSound)
                .def("CreateMusic", &CScreenObject::CreateMusic)
                .def("GetSound", &CScreenObject::GetSound)
                .def("GetAmbientSound", &CScreenObject::GetAmbientSound)
                .def("GetMusic", &CScreenObject::GetMusic)
                .def("HasSound", &CScreenObject::HasSound)
                .def("HasAmbientSound", &CScreenObject::HasAmbientSound)
                .def("HasMusic", &CScreenObject::HasMusic)
                .def("DestroySound", &CScreenObject::DestroySound)
                .def("DestroyAmbientSound", &CScreenObject::DestroyAmbientSound)
                .def("DestroyMusic", &CScreenObject::DestroyMusic)
                .def("DestroySounds", &CScreenObject::DestroySounds)
                .def("DestroyAmbientSounds", &CScreenObject::DestroyAmbientSounds)
                .def("DestroyMusics", &CScreenObject::DestroyMusics)];
}

}  // namespace ORN
