// Built with the unit tests: the sound manager's header must keep the audio library's headers to
// itself, so the files that make sound never depend on them. Including it alone must not define
// their guards.
#include "engine/sound/SoundManager.h"

#if defined(AL_AL_H) || defined(AL_ALC_H)
#error "SoundManager.h lets the audio library's headers through; keep them in SoundManager.cpp"
#endif
