# The desktop's libraries, found through pkg-config and CMake's own packages; the main build and
# the fuzz build both read this list, so a new library is added once.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
# SDL2_mixer's headers only: the game loads the library when it opens the sound device
# (engine/audio/mixer.h).
pkg_check_modules(SDL2_MIXER REQUIRED SDL2_mixer)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(GIF REQUIRED IMPORTED_TARGET libgif imagequant)
find_package(nlohmann_json 3 REQUIRED)
# Optional: pixman (under Cairo) draws the software renderer's unturned spans where it is found.
pkg_check_modules(PIXMAN IMPORTED_TARGET pixman-1)
