#pragma once
// Whether this build can start threads. A browser build without them (emscripten without
// -pthread) does every piece of work on the main thread instead.
namespace zn {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace zn
