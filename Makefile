# The two commands: `make run` and `make test`. Both install missing Debian packages first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build asan run test test-fast bench install fuzz soak package clean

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
# sanitizers, after the Debian package is built and checked (make package).
# Each run's tmux servers and folders carry a tag of their own, so that the check for
# leftovers at the end ends only what this run started.
test: build asan
	@status=0; export VARNEX_RUN_TAG=$$(sh tools/run-tag.sh); \
	$(MAKE) --no-print-directory package JOBS=$(JOBS) || status=1; \
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) || status=1; \
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) || status=1; \
	sh tools/check-leftovers.sh $$VARNEX_RUN_TAG || status=1; \
	exit $$status

# The key storm against the sanitizer build for SOAK_SECONDS; SOAK_SEED replays a run.
SOAK_SECONDS ?= 60
soak: asan
	@status=0; export VARNEX_RUN_TAG=$$(sh tools/run-tag.sh); \
	SOAK_SECONDS=$(SOAK_SECONDS) SOAK_SEED=$(SOAK_SEED) ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1 $(ASAN_BUILD)/varnex_soak || status=1; \
	sh tools/check-leftovers.sh $$VARNEX_RUN_TAG || status=1; \
	exit $$status

# The normal build's tests only.
test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# A longer run of every fuzz target (libFuzzer, built with clang), FUZZ_SECONDS each;
# new inputs go to the build tree's corpus, findings to $(BUILD)/fuzz-NAME-crash-...
FUZZ_SECONDS ?= 60
fuzz: build
	@for target in $(BUILD)/fuzz/*_fuzz; do \
	  name=$$(basename $$target _fuzz); echo "== $$name, $(FUZZ_SECONDS) s"; \
	  mkdir -p $(BUILD)/fuzz-corpus/$$name; \
	  extra=; [ $$name = read_csv ] && extra=-max_len=1048576; \
	  $$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$extra \
	    -artifact_prefix=$(abspath $(BUILD))/fuzz-$$name- \
	    $(abspath $(BUILD))/fuzz-corpus/$$name $(CURDIR)/tests/fuzz/seeds/$$name || exit 1; \
	done

# Every bench runs even when one misses; the last lines list each target, its figure and
# ratio to the baseline of the same run, held or missed. The exact count is timed against
# the launch the terminal bench measured.
BENCHES = varnex_bench varnex_batch_bench varnex_exact_bench varnex_checks_bench varnex_data_bench
bench: build
	@status=0; launch=$(BUILD)/bench-launch-ms.txt; rm -f $$launch; \
	for b in $(BENCHES); do \
	  echo "== $$b"; \
	  case $$b in varnex_bench|varnex_exact_bench) arg=$$launch ;; *) arg= ;; esac; \
	  $(BUILD)/$$b $$arg > $(BUILD)/$$b.out 2>&1 || status=1; \
	  grep -v '^target ' $(BUILD)/$$b.out; \
	done; \
	echo; echo "Targets of this run:"; \
	for b in $(BENCHES); do grep '^target ' $(BUILD)/$$b.out | sed 's/^target /  /'; done; \
	exit $$status

# The program looks for its data files where this installs them, so the prefix is fixed
# when it is built.
install: build
	cmake --install $(BUILD)

# The Debian package, built in its own tree for /usr (the data folder is fixed when the
# programs are built), then checked: its contents listed, unpacked into a temporary root
# where both programs must answer --version, and lintian, where installed, without errors.
PACKAGE_BUILD ?= build-package
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target varnex varnex-data data_files \
	  varnex_manual varnex-data_manual package_changelog
	cd $(PACKAGE_BUILD) && cpack -G DEB
	sh tools/check-package.sh $(PACKAGE_BUILD)/varnex_*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD)
