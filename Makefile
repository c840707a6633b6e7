# The two commands of the README, over CMake. Both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds per fuzz target (all run at once): a short run in `make test`, a long one on demand.
FUZZ_SECONDS ?= 15
FUZZ_LONG_SECONDS ?= 600
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc)
# What installs the missing packages; DEPS= skips it (on a machine set up by hand).
DEPS       ?= scripts/install-deps
# The unit tests and benchmarks in $(BUILD): off for the programs alone, on for `make test`.
TESTING    ?= OFF

# Configures and builds one build folder: $(call configure_and_build,<folder>,<cmake options>).
configure_and_build = cmake -S . -B $(1) $(2) && cmake --build $(1) -j $(JOBS)

.PHONY: run test deps build build-asan clean fuzz fuzz-long install package

# Ctrl-C leaves the program with status 130, a way out like any other: make says nothing of it.
run: build
	$(BUILD)/bin/mixchart || [ $$? -eq 130 ]

test: TESTING = ON
test: build
	$(call configure_and_build,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DRFCALC_SANITIZE=ON \
	  -DBUILD_TESTING=ON)
	FUZZ_SEED=1 scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

deps:
	$(DEPS)

build: deps
	$(call configure_and_build,$(BUILD),-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$(TESTING))

# The fuzz targets (clang, libFuzzer), built in their own folder; see fuzz/CMakeLists.txt.
fuzz: deps
	scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-long: deps
	scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_LONG_SECONDS)

# Both programs, their picture module (lib/rfcalc) and their man pages under $(PREFIX) (DESTDIR is
# honoured).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package of both programs, in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB
	dpkg-deb -c $(BUILD)/rfcalc_*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
