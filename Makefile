# Set-up commands: `make play` builds the two-hand edition and starts it in
# build/play (play-left and play-right: the one-hand editions, in
# build/play-left and build/play-right); `make test` builds and runs every
# test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
# The checking builds fail on a new warning.
CHECKS = -DTAVRION_WERROR=ON

.PHONY: all build games play play-left play-right test test-main test-sanitize test-fuzz bench clean

all: build

# Configured once, quietly: only warnings and errors show. Its Makefile is
# written only when configure succeeds; later builds re-run it themselves
# when needed.
$(BUILD)/Makefile:
	@echo "Configuring $(BUILD)/"
	@cmake -S . -B $(BUILD) --log-level=WARNING >/dev/null

build: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

# Only what playing needs: the three games and their staged play folders.
# The build's output goes to a log; when the build fails, the end of the log
# shows without the progress lines.
games: $(BUILD)/Makefile
	@echo "Building the game (log: $(BUILD)/play-build.log)"
	@cmake --build $(BUILD) -j $(JOBS) --target tavrion tavrion-left tavrion-right \
	  >$(BUILD)/play-build.log 2>&1 || { grep -v -e '^g\?make\[' -e '^\[ *[0-9]*%\]' \
	  $(BUILD)/play-build.log | tail -n 30; \
	  echo "The build failed; the whole log is $(BUILD)/play-build.log"; exit 1; }

play: games
	@cd $(BUILD)/play && ../tavrion

play-left: games
	@cd $(BUILD)/play-left && ../tavrion-left

play-right: games
	@cd $(BUILD)/play-right && ../tavrion-right

# The plain suite runs last, so its summary closes the output.
test: test-sanitize test-fuzz test-main

test-main:
	cmake -S . -B $(BUILD) -DTAVRION_TESTS=ON $(CHECKS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure --timeout 120 -j $(JOBS)

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	cmake -S . -B $(BUILD)-sanitize -DTAVRION_SANITIZE=ON -DTAVRION_BENCH=OFF -DTAVRION_TESTS=ON $(CHECKS)
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure --timeout 120 -j $(JOBS)

# Every reader of an outside file has a fuzz target; each runs for a bounded
# number of inputs.
test-fuzz:
	CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DTAVRION_FUZZ=ON -DTAVRION_TESTS=OFF -DTAVRION_BENCH=OFF $(CHECKS)
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	tools/run_fuzzers.sh $(BUILD)-fuzz

bench: build
	$(BUILD)/tavrion_bench

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz
