// The gl backend: OpenGL 3.3 core through SDL2. Headless under SDL's offscreen video driver.
#pragma once
#include "platform/render/IRenderSystem.h"

// The gl system; null when SDL video or the GL library cannot start.
IRenderSystem* rdCreateGLSystem();
