// Shared between the layer's own files only.
#pragma once

#include <SDL.h>

namespace plat::detail
{
// Feeds a keyboard or mouse event of the system queue to the devices; false when it is not one.
bool RouteInputEvent(const SDL_Event& event);
// The window gained or lost the input focus: the devices lose their input while it is away.
void SetFocus(bool focused);
bool HasFocus();
SDL_Window* Window();
// Forgets every held key and button and empties the device buffers.
void ResetInput();
} // namespace plat::detail
