/*
 * Registers ClickRecorder and its methods, so scene files can name them.
 */
#include "tests/ui/ClickRecorder.h"

#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(ClickRecorder) { type.Method("Hit", &ClickRecorder::Hit).Method("Value", &ClickRecorder::Value); }
