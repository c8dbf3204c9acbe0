// The sound manager's audio library objects, for tests that drive the library themselves (a
// loopback device to render what plays, a buffer's size, a source's gain). The game includes only
// SoundManager.h; this header is the one other place that names the library's types.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

namespace sound_device
{

// The output device and context while the sound manager has them open, else null.
ALCdevice* Device();
ALCcontext* Context();

// How the next Init opens its device and with which context attributes (a loopback device needs
// its format). A null `open` restores the platform's default output.
using DeviceOpener = ALCdevice* (*)();
void SetDeviceOpener(DeviceOpener open, const ALCint* contextAttributes);

} // namespace sound_device
