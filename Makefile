# The two commands a new machine needs: `make run` and `make test`.
BUILD ?= build
SANITIZED_BUILD ?= build-asan
PACKAGE_BUILD ?= build-package
WEB_BUILD ?= build-web
WEB_CHECKS_BUILD ?= build-web-checks
WEB_PAGE ?= dist/web
WEB_ZIP = $(dir $(WEB_PAGE))glintrow-$(notdir $(WEB_PAGE)).zip
WEB_TOOLS = $(WEB_BUILD)/node
# Debian's emscripten finds its JavaScript modules in Debian's Node.js folder.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
JOBS ?= 2
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The sanitized suite soaks fewer passes: the same paths, at a fraction of the time.
SANITIZED_ENV = ASAN_OPTIONS=fast_unwind_on_malloc=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/reliability/lsan.supp \
	GLINTROW_SOAK_PASSES=25000 PASSES=150

.PHONY: setup build run test test-plain test-sanitized package web test-web setup-web bench \
	screenshots clean

setup:
	bash scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The game runs from the folder that holds its Resources.
run: build
	cd $(BUILD) && ./glintrow

# Every test, on the plain build and again under AddressSanitizer and UBSan.
test: test-plain test-sanitized

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitized: setup
	cmake -S . -B $(SANITIZED_BUILD) $(CMAKE_FLAGS) -DGLINTROW_SANITIZE=ON
	cmake --build $(SANITIZED_BUILD) -j $(JOBS)
	cd $(SANITIZED_BUILD) && $(SANITIZED_ENV) ctest --output-on-failure -j $(JOBS)

# The Debian package, built with debhelper from a clean copy of the tree: dist/glintrow_*.deb.
package: setup
	JOBS=$(JOBS) bash scripts/package.sh $(PACKAGE_BUILD) dist

setup-web: setup
	bash scripts/setup-web.sh $(WEB_TOOLS)

# The game as a web page in dist/web, built from the same sources with Debian's emscripten and
# the libraries web/libraries.tsv lists, from Debian's source packages and third_party/; its
# pictures and sounds are the desktop build's.
# Beside it, in sources/, the source packages of its LGPL libraries, our patches and our tree;
# then the whole page, sources included, as one zip for game portals: dist/glintrow-web.zip.
web: build setup-web
	bash scripts/web-sources.sh unpack $(WEB_BUILD)/sources
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DBUILD_TESTING=OFF -DGLINTROW_DESKTOP_BUILD=$(CURDIR)/$(BUILD) \
		-DGLINTROW_WEB_SOURCES=$(CURDIR)/$(WEB_BUILD)/sources -DGLINTROW_PAGE_DIR=$(CURDIR)/$(WEB_PAGE)
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target glintrow
	bash scripts/web-sources.sh ship $(WEB_BUILD)/sources $(WEB_PAGE)
	python3 web/page/finish_page.py --zip $(WEB_PAGE) $(WEB_ZIP)

# The page's checks: its libraries and their licences, its music and sound effects against the
# desktop's, and the same scripted game on the desktop and in Chromium; the page on phone to 4K
# screens with taps, a short game in WebKit and Firefox ESR, its keys, its sound from the first
# tap on any origin, Lighthouse's review, its loading, offline play and the portal zip; then its
# download, the time to its first frame and Lighthouse's Performance score, printed.
test-web: web
	bash tests/web/nothing_to_compile.sh $(MAKE) --no-print-directory web
	bash tests/web/same_build.sh $(WEB_PAGE) web/page/index.html $(MAKE) --no-print-directory web
	python3 tests/web/licences_list.py $(WEB_PAGE)
	python3 tests/web/only_libraries_decode.py
	cmake -S . -B $(WEB_CHECKS_BUILD) $(CMAKE_FLAGS) -DGLINTROW_WEB_TESTS=ON
	cmake --build $(WEB_CHECKS_BUILD) -j $(JOBS) --target module_render sound_dump resources
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target module_render sound_dump
	bash tests/web/same_music.sh $(WEB_CHECKS_BUILD)/tests/web/module_render \
		$(WEB_BUILD)/tests/module_render.js $(BUILD)/Resources
	bash tests/web/same_sounds.sh $(WEB_CHECKS_BUILD)/tests/web/sound_dump \
		$(WEB_BUILD)/tests/sound_dump.js $(BUILD)/Resources
	NODE_PATH=$(CURDIR)/$(WEB_TOOLS)/node_modules /usr/bin/python3 tests/web/same_game.py $(BUILD)/glintrow \
		$(WEB_PAGE)
	NODE_PATH=$(CURDIR)/$(WEB_TOOLS)/node_modules node tests/web/screens.js $(WEB_PAGE)
	NODE_PATH=$(CURDIR)/$(WEB_TOOLS)/node_modules node tests/web/keys.js $(WEB_PAGE)
	NODE_PATH=$(CURDIR)/$(WEB_TOOLS)/node_modules node tests/web/sound.js $(WEB_PAGE)
	NODE_PATH=$(CURDIR)/$(WEB_TOOLS)/node_modules node tests/web/lighthouse.js $(WEB_PAGE)
	NODE_PATH=$(CURDIR)/$(WEB_TOOLS)/node_modules node tests/web/engines.js $(WEB_PAGE)
	NODE_PATH=$(CURDIR)/$(WEB_TOOLS)/node_modules node tests/web/loading.js $(WEB_PAGE) $(WEB_ZIP) \
		$(BUILD)/Resources
	NODE_PATH=$(CURDIR)/$(WEB_TOOLS)/node_modules node bench/web/page_bench.js $(WEB_PAGE) --first-frame

bench: build
	cd $(BUILD) && for b in bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Pictures for the docs: a contact sheet of every picture and screenshots of the running game.
screenshots: build
	cmake --build $(BUILD) --target contact_sheet
	$(BUILD)/tools/contact_sheet $(BUILD)/Resources docs/contact-sheet.png
	GLINTROW_SCREENSHOTS=$(CURDIR)/docs bash tests/e2e/play.sh $(BUILD)/glintrow

clean:
	rm -rf $(BUILD) $(SANITIZED_BUILD) $(PACKAGE_BUILD) $(WEB_BUILD) $(WEB_CHECKS_BUILD) dist
