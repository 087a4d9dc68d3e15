# Set-up commands: `make play` builds and starts the two-hand edition in
# build/play; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 4)

.PHONY: all build play play-left play-right test test-main test-sanitize test-fuzz bench clean

all: build

$(BUILD)/Makefile:
	cmake -S . -B $(BUILD)

build: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

play: build
	cd $(BUILD)/play && ../tavrion

play-left: build
	cd $(BUILD)/play && ../tavrion-left

play-right: build
	cd $(BUILD)/play && ../tavrion-right

# The plain suite runs last, so its summary closes the output.
test: test-sanitize test-fuzz test-main

test-main: build
	cd $(BUILD) && ctest --output-on-failure --timeout 120 -j $(JOBS)

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	cmake -S . -B $(BUILD)-sanitize -DTAVRION_SANITIZE=ON -DTAVRION_BENCH=OFF
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure --timeout 120 -j $(JOBS)

# Every reader of an outside file has a fuzz target; each runs for a bounded
# number of inputs.
test-fuzz:
	CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DTAVRION_FUZZ=ON -DTAVRION_TESTS=OFF -DTAVRION_BENCH=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	tools/run_fuzzers.sh $(BUILD)-fuzz

bench: build
	$(BUILD)/tavrion_bench

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-fuzz
