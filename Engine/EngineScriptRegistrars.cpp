/*
 * Builds the ordered list that pairs a script name with the function registering that script's
 * API. Nothing is registered here: the function only fills in pointers, so no Lua state is needed
 * yet and the work happens when the list's receiver walks it and calls the entries. Position
 * carries meaning, because luabind has to know a base class before a class that names it as its
 * base. A new class therefore goes below its base, and entries should not be sorted by name.
 */
#include "Engine/EngineScriptRegistrars.h"

#include "Audio/AmbientSound.h"
#include "Audio/AudioManager.h"
#include "Audio/Music.h"
#include "Audio/Sound.h"
#include "Audio/SoundBase.h"
#include "Engine/AE/AEComposition.h"
#include "Engine/AE/AEEffector.h"
#include "Engine/AE/AELayer.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Console/Console.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/Effectors/Effector.h"
#include "Engine/Effectors/FramesEffector.h"
#include "Engine/Engine.h"
#include "Engine/ExtraContentHelpers.h"
#include "Engine/Movie/MovieObject.h"
#include "Engine/Movie/MovieObjectOld.h"
#include "Engine/Object/GameObject.h"
#include "Engine/Object/MouseWrapperObject.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/ParticleSystemObject.h"
#include "Engine/Profiler/ExecutionTimer.h"
#include "Engine/Render/RenderClipper.h"
#include "Engine/Saving/GameState.h"
#include "Engine/Screens/ScreenObject.h"
#include "Engine/Screens/ScriptedScreen.h"
#include "Engine/Widgets/ButtonObject.h"
#include "Engine/Widgets/CheckBox.h"
#include "Engine/Widgets/TextObject.h"
#include "Engine/Widgets/WidgetObject.h"
#include "Management/Screens/GameManager.h"
#include "Management/Screens/ScreenManager.h"
#include "Management/Timer/Timer.h"

namespace ORN {

// Builds a fresh vector on each call, which the caller owns. The name is plain text, separate from
// the function beside it: "CScreentManager" goes with CScreenManager's function, and
// "ExtraContentHelpers" with a namespace's free function, so neither can be worked out from the
// other. An entry with nullptr keeps its name and its place in the order, and whoever walks the
// list must test the pointer before calling it.
std::vector<CScriptManager::RegistrarEntry> EngineScriptRegistrars() {
  // Classes that are not part of this build yet have no registrar.
  return {
      {"CRenderClipper", &CRenderClipper::RegisterScriptApi},
      {"CExecutionTimer", &CExecutionTimer::RegisterScriptApi},
      {"CEngine", &CEngine::RegisterScriptApi},
      {"CTimer", &CTimer::RegisterScriptApi},
      {"CAnimation", &CAnimation::RegisterScriptApi},
      {"CObject", &CObject::RegisterScriptApi},
      {"CAELayer", &CAELayer::RegisterScriptApi},
      {"CAEComposition", &CAEComposition::RegisterScriptApi},
      {"CMouseWrapperObject", &CMouseWrapperObject::RegisterScriptApi},
      {"CCursorManager", &CCursorManager::RegisterScriptApi},
      {"CEffector", &CEffector::RegisterScriptApi},
      {"CAEEffector", &CAEEffector::RegisterScriptApi},
      {"CFramesEffector", &CFramesEffector::RegisterScriptApi},
      {"CWidgetObject", &CWidgetObject::RegisterScriptApi},
      {"CSlider", nullptr},
      {"CCheckBox", &CCheckBox::RegisterScriptApi},
      {"CEditTextObject", nullptr},
      {"CTextObject", &CTextObject::RegisterScriptApi},
      {"CButtonObject", &CButtonObject::RegisterScriptApi},
      {"ListboxObject", nullptr},
      {"CProgressBar", nullptr},
      {"CScreenObject", &CScreenObject::RegisterScriptApi},
      {"CScriptedScreen", &CScriptedScreen::RegisterScriptApi},
      {"CConsole", &CConsole::RegisterScriptApi},
      {"CScreentManager", &CScreenManager::RegisterScriptApi},
      {"CGameManager", &CGameManager::RegisterScriptApi},
      {"CGameState", &CGameState::RegisterScriptApi},
      {"CGameObject", &CGameObject::RegisterScriptApi},
      {"CParticleSystemObject", &CParticleSystemObject::RegisterScriptApi},
      {"CMovieObjectOld", &CMovieObjectOld::RegisterScriptApi},
      {"CMovieObject", &CMovieObject::RegisterScriptApi},
      {"ExtraContentHelpers", &ExtraContentHelpers::Register},
      {"CAudioManager", &CAudioManager::RegisterScriptApi},
      {"CSoundBase", &CSoundBase::RegisterScriptApi},
      {"CSound", &CSound::RegisterScriptApi},
      {"CMusic", &CMusic::RegisterScriptApi},
      {"CAmbientSound", &CAmbientSound::RegisterScriptApi},
  };
}

}  // namespace ORN
