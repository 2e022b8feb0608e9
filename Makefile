# Entry points for a fresh machine: `make run` and `make test`.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# Batches of sources per compile (see cmake/VrnoUnity.cmake); UNITY=OFF builds file by file.
UNITY ?= ON
export UNITY

.PHONY: deps configure build test run clean test-sanitize fuzz-smoke check-file-by-file

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_UNITY_BUILD=$(UNITY)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every source, and every project header it includes, compiled on its own by clang, syntax
# only, as the file-by-file sanitizer build compiles it: an include that only another file of
# its unity batch brings, or what clang refuses and g++ takes, fails here rather than in
# test-sanitize on a fresh clone; so does a file the check could not compile.
check-file-by-file: build
	JOBS=$(JOBS) scripts/check-file-by-file $(BUILD)

run: build
	scripts/run-demo $(BUILD)

# The whole suite built with clang's address and undefined-behaviour sanitizers.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DVRNO_SANITIZE=ON
	export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 && \
		cmake --build $(SANITIZE_BUILD) -j $(JOBS) && \
		cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Every fuzz target on its seeds and for a few seconds more (FUZZ_SECONDS).
fuzz-smoke: deps
	JOBS=$(JOBS) scripts/fuzz-smoke $(FUZZ_BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
