#include "lle/lleGraphics.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include "System/GlContext.h"
#include "lle/lle.h"

lleGraphics::lleGraphics(lleStates& states, lleScreenMapping& mapping) : states_(states), mapping_(mapping) {}

lleGraphics::~lleGraphics() = default;

bool lleGraphics::Setup(ORN::System::Window& window) {
  context_ = ORN::System::GlContext::Create(window);
  if (!context_) return false;
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  context_->Present();
  return true;
}

void lleGraphics::ReleaseAll() { context_.reset(); }

bool lleGraphics::SwitchMode() { return states_.listener ? states_.listener->OnGfxRestore() : true; }

void lleGraphics::ResizeEmbedded(int width, int height) { mapping_.SetWindowSize(width, height); }
