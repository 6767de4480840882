# The two commands: `make run` and `make test`. Both install missing Debian packages first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build asan run test test-fast bench install fuzz clean

all: build

deps:
	@sh tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)

asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVARNEX_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Starts VARNEX in the run folder, which holds varnex2.dat and VARNEX2.HLP.
run: build
	cd $(BUILD)/run && ../varnex $(ARGS)

# Every test, in the normal build and again under the address and undefined-behaviour
# sanitizers.
test: build asan
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The normal build's tests only.
test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Longer runs of the fuzz targets of the data-file reader and of varnex-data's CSV reader
# (libFuzzer, built with clang).
fuzz: build
	$(BUILD)/read_data_file_fuzz -max_total_time=20 -artifact_prefix=$(BUILD)/fuzz- \
	  $(BUILD)/fuzz-corpus tests/fuzz/seeds
	$(BUILD)/read_csv_fuzz -max_total_time=20 -artifact_prefix=$(BUILD)/fuzz-csv- \
	  $(BUILD)/fuzz-csv-corpus tests/fuzz/csv_seeds

bench: build
	$(BUILD)/varnex_bench
	$(BUILD)/varnex_exact_bench
	$(BUILD)/varnex_data_bench

# The program looks for its data files where this installs them, so the prefix is fixed
# when it is built.
install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
