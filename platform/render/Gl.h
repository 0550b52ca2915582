#pragma once

// OpenGL 3.3 core entry points, linked straight from the system's GL library
// (glvnd dispatches them to the current context, GLX or EGL alike).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
