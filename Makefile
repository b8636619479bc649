# The two commands of the README: `make run` and `make test`.
PRESET ?= dev
JOBS ?= $(shell nproc)
# What scripts/bootstrap installs beside the build's own packages.
BOOTSTRAP ?= --tests
# Extra cache settings for `cmake --preset`, and what to build ("" for everything).
CONFIGURE_FLAGS ?=
TARGETS ?=

.PHONY: run test build configure bootstrap bench screenshot-tools asan format fuzz deb web web-run \
	web-test

bootstrap:
	@scripts/bootstrap $(BOOTSTRAP)

configure: bootstrap
	@cmake --preset $(PRESET) $(CONFIGURE_FLAGS) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) $(TARGETS)

# A player's build is the game alone: no GoogleTest, no tests, no benchmarks (a release
# folder that `make bench` configured keeps its tests, unbuilt).
run: PRESET = release
run: BOOTSTRAP =
run: CONFIGURE_FLAGS = $(if $(wildcard build/release/CMakeCache.txt),,-DBUILD_TESTING=OFF)
run: TARGETS = --target pairs
run: build
	./build/$(PRESET)/pairs $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# The browser build in Debian's chromium with a phone's profile, by node's own test runner.
web-test: web
	@scripts/web_test_tools
	node --test tests/web/*.test.js

# The benchmarks measure peer programs in the same run; they come with them.
bench:
	@scripts/bootstrap --tests --bench --web --screenshots
	@$(MAKE) --no-print-directory build PRESET=release CONFIGURE_FLAGS=-DBUILD_TESTING=ON
	@$(MAKE) --no-print-directory web
	@bench/run_all.sh build/release

# pairs_VERSION_ARCH.deb in build/deb/, checked with lintian.
deb:
	@scripts/bootstrap --deb
	@JOBS=$(JOBS) scripts/build_deb

# The browser version: a static folder, build/web/, that any web server can host as it is.
web:
	@scripts/bootstrap --web
	@JOBS=$(JOBS) scripts/web_build

# Serves build/web/ on this machine and prints the address to open.
WEB_PORT ?= 8080
web-run: web
	@node scripts/web_serve.js build/web $(WEB_PORT)

# xvfb-run, ImageMagick and xdotool, for looking at the game without a display.
screenshot-tools:
	@scripts/bootstrap --screenshots

# Runs each fuzz target for FUZZ_SECONDS on a copy of its corpus; new inputs stay in the build
# folder (copy any worth keeping into fuzz/corpus/).
FUZZ_SECONDS ?= 180
FUZZ_TARGETS = script config pref_rows
fuzz:
	@scripts/bootstrap --tests --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
		mkdir -p build/fuzz/corpus/$$t; \
		echo "== $$t"; \
		build/fuzz/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			build/fuzz/corpus/$$t fuzz/corpus/$$t > build/fuzz/$$t.log 2>&1; status=$$?; \
		grep -E 'stat::number_of_executed_units|^#[0-9]+.*DONE' build/fuzz/$$t.log; \
		[ $$status -eq 0 ] || { tail -40 build/fuzz/$$t.log; exit $$status; }; \
	done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
