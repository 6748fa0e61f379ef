// The libraries the engine speaks through stay loaded for the life of the
// process, whatever becomes of the copy of the engine that loaded them.
#include <soxr.h>

#if YOMIAGE_ENGINE_ESPEAK
#include <espeak-ng/speak_lib.h>
#include <sonic.h>
#endif

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace engine {
namespace {

// Takes a hold on the library that holds `symbol`, for good. The handle is
// never closed on purpose.
void Pin([[maybe_unused]] void* symbol) {
#if !defined(_WIN32)
  Dl_info info{};
  if (dladdr(symbol, &info) != 0 && info.dli_fname != nullptr) {
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
#endif
}

// This copy of the engine stays too. A script that goes back to a voice
// loads the same folder's copy again and finds it as it was left, its voice
// read already: reading the HTS voice is most of what a voice switch costs
// (some 8 ms, more than speaking a short line), so a dialogue would
// otherwise pay for it on every line.
void PinThisCopy() {
#if defined(_WIN32)
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(&PinThisCopy), &module);
#else
  Pin(reinterpret_cast<void*>(&PinThisCopy));
#endif
}

void PinAll() {
  PinThisCopy();
  // Every copy of the engine (one per voice folder) shares these libraries,
  // and espeak-ng keeps its state, its data and a worker thread in its own:
  // they must outlive a copy that goes while another copy, or the same one
  // loaded anew, still needs them. libsoxr brings the OpenMP runtime along,
  // whose start-up allocations would be lost at each unloading.
  Pin(reinterpret_cast<void*>(&soxr_oneshot));
#if YOMIAGE_ENGINE_ESPEAK
  Pin(reinterpret_cast<void*>(&espeak_Synth));
  Pin(reinterpret_cast<void*>(&sonicCreateStream));
#endif
}

// Done as the library is loaded: even a copy that never speaks has brought
// libsoxr and the OpenMP runtime in, and would lose their start-up
// allocations when it goes.
[[maybe_unused]] const bool pinnedAtLoad = (PinAll(), true);

}  // namespace
}  // namespace engine
