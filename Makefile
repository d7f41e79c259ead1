# The two commands of the README: `make play` builds and starts the game, `make test` builds
# and runs every test. Both install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/.local

.PHONY: play test build install deps clean contact-sheet

play: deps build
	./$(BUILD)/bin/zandrimo

test:
	./tools/install-deps.sh --test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANDRIMO_WERROR=ON
	cmake --build $(BUILD) -j$(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	BUILD=$(BUILD) JOBS=$(JOBS) ./tools/sanitize.sh
	JOBS=$(JOBS) ./tools/fuzz.sh 15

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

# The game without its debugging symbols: PREFIX/bin/zandrimo and PREFIX/share/zandrimo/.
install: deps build
	cmake --install $(BUILD) --strip --prefix $(PREFIX)

# One picture of every character, part, background, UI piece and app picture, for review.
contact-sheet: build
	./$(BUILD)/bin/zandrimo-art --contact-sheet $(BUILD)/contact-sheet.png $(BUILD)/share/zandrimo/resources
	@echo "wrote $(BUILD)/contact-sheet.png"

deps:
	./tools/install-deps.sh

clean:
	rm -rf $(BUILD)
