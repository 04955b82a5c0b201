# Lane Rush: the two commands a newcomer needs are `make play` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
WEB_BUILD  ?= build-web
PORT       ?= 8080
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test bench sim setup build build-asan fuzz trials web serve-web clean

setup:
	@scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLR_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLR_WERROR=ON -DLR_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

# Starts the game in a window; builds the game alone, not the tests.
play: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLR_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target lanerush
	@$(BUILD)/app/lanerush $(ARGS)

# Every test, in the normal build and once more under the sanitizers; then the browser tests
# where emscripten and chromium are installed (scripts/setup-web), else one line says so.
test: build build-asan
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	@JOBS=$(JOBS) scripts/test-web $(WEB_BUILD) $(BUILD)

# The browser game in $(WEB_BUILD)/web and the headless runner for node (see the README).
web: setup
	@JOBS=$(JOBS) scripts/build-web $(WEB_BUILD)

# Serves the browser game on this machine only: open http://127.0.0.1:$(PORT)/
serve-web:
	@node app/web/serve.mjs $(WEB_BUILD)/web $(PORT)

bench: setup
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DLR_BUILD_TESTS=OFF -DLR_BUILD_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@scripts/run-benchmarks $(BENCH_BUILD)

# Every fuzz target for FUZZ_SECONDS each (default 60), FUZZ_JOBS at a time (clang, ASan + UBSan).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 2
fuzz:
	@scripts/setup fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DLR_FUZZ=ON -DLR_BUILD_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_scene fuzz_model fuzz_sounds fuzz_settings fuzz_store fuzz_script
	@scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The store's kill -9 and damaged-file trials; TRIALS=N (default 100).
TRIALS ?= 100
trials: build
	@scripts/crash-trials $(BUILD) $(TRIALS)

# The headless runner; give it options with ARGS="--script my.txt".
sim: build
	@$(BUILD)/app/lanerush-sim $(ARGS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
