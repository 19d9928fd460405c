# The two commands a new machine needs: `make run` and `make test`.
BUILD ?= build
JOBS ?= 2

.PHONY: setup build run test bench clean

setup:
	bash scripts/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# The game runs from the folder that holds its Resources.
run: build
	cd $(BUILD) && ./glintrow

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	cd $(BUILD) && for b in bench/bench_*; do [ -x "$$b" ] && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$$b"; done

clean:
	rm -rf $(BUILD)
