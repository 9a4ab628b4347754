// The settings file: the input is the settings store the SDL back end keeps
// ("settings.ini"). Loads the settings as the start-up does (writing the
// defaults of missing values back) and uses the values the way the sound,
// automap and skip code read them.
#include <cstdint>
#include <string>

#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    static const std::string path = FuzzDataDir() + "/settings.ini";
    if (!FuzzWriteFile(path, data, size)) return 0;
    PlatHeadless::UseSettingsFile(path.c_str());
    OptLoad();
    FuzzUse(SndVolumeCap());
    OptSave();
    OptSaveSkip();
    PlatHeadless::UseSettingsFile(nullptr);
    SettingsReset();
    return 0;
}
