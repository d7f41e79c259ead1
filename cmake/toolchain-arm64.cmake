# Cross-compiles the game for 64-bit ARM with Debian's cross toolchain (crossbuild-essential-arm64)
# and the :arm64 libraries installed through multiarch. The programs the build runs (the
# generators, unless the resources are copied from another build) and the tests run under the
# user-mode emulator. `make test-arm64` uses it (tools/arm64-test.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The emulator runs with no -L: the multiarch libraries live where the arm64 loader looks
# already, and pointing it at the cross toolchain's own libc instead mixes two libcs (the
# generators then hang at their first thread).
find_program(ZANDRIMO_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZANDRIMO_QEMU_AARCH64})

# Libraries and headers from the arm64 multiarch folders; programs from the machine's own.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for the arm64 libraries")
