// The sound manager's Ogg Vorbis loading, from arbitrary or damaged files, with no output device.
#include "FuzzFile.h"

#include "engine/sound/SoundDeviceSeam.h"
#include "engine/sound/SoundManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool silent = (sound_device::SetDeviceOpener([]() -> ALCdevice* { return nullptr; }, nullptr),
                          CSoundManager::GetInstance()->Init(50.0f, 50.0f));
    (void)silent;
    std::string path = FuzzFile(data, size, "Resource/Sound/UI/H_SFX_Achievement.ogg");
    CSoundManager* sound = CSoundManager::GetInstance();
    int id = sound->Load(path.c_str(), false, false, false, false, 5.0f, false);
    if (id >= 0)
        sound->Unload(id);
    return 0;
}
