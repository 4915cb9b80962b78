// Loads ALSA's and PulseAudio's client libraries with dlopen and resolves the functions the outputs call.
#include "assets/sound_engine/SoundLibraries.h"

#include <dlfcn.h>
#include <type_traits>

namespace assets {

#define MIRELO_LIBRARY_RESOLVE(name)                                                                 \
    library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));                      \
    complete = complete && library.name;

// The accessor loads the library at its first call and resolves every function of the list; the
// library then stays loaded for the process. The table is never destroyed (it holds plain function
// pointers), so a worker that outlives main still finds it.
#define MIRELO_LIBRARY_ACCESSOR(Library, accessor, file, FUNCTIONS)                                  \
    const Library *accessor()                                                                        \
    {                                                                                                \
        static Library library;                                                                      \
        static const bool loaded = [] {                                                              \
            void *handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);                                    \
            bool complete = handle != nullptr;                                                       \
            if (complete) {                                                                          \
                FUNCTIONS(MIRELO_LIBRARY_RESOLVE)                                                    \
            }                                                                                        \
            return complete;                                                                         \
        }();                                                                                         \
        return loaded ? &library : nullptr;                                                          \
    }

static_assert(std::is_trivially_destructible_v<AlsaLibrary> && std::is_trivially_destructible_v<PulseLibrary>);

MIRELO_LIBRARY_ACCESSOR(AlsaLibrary, alsaLibrary, "libasound.so.2", MIRELO_ALSA_FUNCTIONS)
MIRELO_LIBRARY_ACCESSOR(PulseLibrary, pulseLibrary, "libpulse.so.0", MIRELO_PULSE_FUNCTIONS)

#undef MIRELO_LIBRARY_ACCESSOR
#undef MIRELO_LIBRARY_RESOLVE

} // namespace assets
