# The two commands of the README: `make play` builds and starts the game, `make test` builds
# and runs every test. Both install missing Debian packages first. `make web` builds the
# browser version into build-web/www, `make serve-web` serves it on 127.0.0.1.
BUILD ?= build
WEB_BUILD ?= build-web
ARM64_BUILD ?= build-arm64
WEB_PORT ?= 8080
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/.local

.PHONY: play test build install uninstall deb deps clean contact-sheet web serve-web

play: deps build
	./$(BUILD)/bin/zandrimo

test:
	./tools/install-deps.sh --test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANDRIMO_WERROR=ON
	cmake --build $(BUILD) -j$(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	BUILD=$(BUILD) JOBS=$(JOBS) ./tools/sanitize.sh
	JOBS=$(JOBS) ./tools/fuzz.sh 15
	BUILD=$(BUILD) WEB_BUILD=$(WEB_BUILD) JOBS=$(JOBS) ./tools/web-test.sh

# The game built for arm64 with Debian's cross toolchain, its tests run under qemu-aarch64, and
# what it draws compared with this machine's build (tools/arm64-test.sh).
.PHONY: test-arm64
test-arm64:
	./tools/install-deps.sh --test --arm64
	BUILD=$(BUILD) ARM64_BUILD=$(ARM64_BUILD) JOBS=$(JOBS) ./tools/arm64-test.sh

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

# The game without its debugging symbols: PREFIX/bin/zandrimo and PREFIX/share/zandrimo/, with
# the menu entry, the software-centre data, the icons and (with help2man) the manual page.
install: deps build
	cmake --install $(BUILD) --strip --prefix $(PREFIX)
	./tools/desktop-caches.sh $(PREFIX)

# Takes back what `make install` put into PREFIX; the player's data stays.
uninstall:
	BUILD=$(BUILD) ./tools/uninstall.sh $(PREFIX)
	./tools/desktop-caches.sh $(PREFIX)

# The Debian package, built in build-deb/ and checked by lintian: build-deb/zandrimo_*.deb.
deb:
	./tools/install-deps.sh --deb
	JOBS=$(JOBS) ./tools/make-deb.sh

# One picture of every character, part, background, UI piece and app picture, for review.
contact-sheet: build
	./$(BUILD)/bin/zandrimo-art --contact-sheet $(BUILD)/contact-sheet.png $(BUILD)/share/zandrimo/resources
	@echo "wrote $(BUILD)/contact-sheet.png"

deps:
	./tools/install-deps.sh

# The browser version: the libraries from Debian's sources once (cached in $(WEB_BUILD)/deps),
# the resources from the native build's generators, the game with emscripten.
web:
	./tools/install-deps.sh --web
	BUILD=$(BUILD) WEB_BUILD=$(WEB_BUILD) JOBS=$(JOBS) ./tools/web-build.sh

serve-web:
	@[ -f $(WEB_BUILD)/www/zandrimo.js ] || $(MAKE) web
	@echo "Zandrimo is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD)/www $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(WEB_BUILD) build-deb
