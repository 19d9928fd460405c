# The two commands a new machine needs: `make run` and `make test`.
BUILD ?= build
SANITIZED_BUILD ?= build-asan
PACKAGE_BUILD ?= build-package
JOBS ?= 2
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The sanitized suite soaks fewer passes: the same paths, at a fraction of the time.
SANITIZED_ENV = ASAN_OPTIONS=fast_unwind_on_malloc=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/reliability/lsan.supp \
	GLINTROW_SOAK_PASSES=25000 PASSES=150

.PHONY: setup build run test test-plain test-sanitized package bench screenshots clean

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

bench: build
	cd $(BUILD) && for b in bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Pictures for the docs: a contact sheet of every picture and screenshots of the running game.
screenshots: build
	cmake --build $(BUILD) --target contact_sheet
	$(BUILD)/tools/contact_sheet $(BUILD)/Resources docs/contact-sheet.png
	GLINTROW_SCREENSHOTS=$(CURDIR)/docs bash tests/e2e/play.sh $(BUILD)/glintrow

clean:
	rm -rf $(BUILD) $(SANITIZED_BUILD) $(PACKAGE_BUILD) dist
