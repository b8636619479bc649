# The two commands of the README: `make run` and `make test`.
PRESET ?= dev
JOBS ?= $(shell nproc)

.PHONY: run test build configure bootstrap bench screenshot-tools asan format

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: PRESET = release
run: build
	./build/$(PRESET)/pairs $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# The benchmarks measure a peer program in the same run; it comes with them.
bench:
	@scripts/bootstrap --bench
	@$(MAKE) --no-print-directory build PRESET=release
	@for b in build/release/bench/*_bench bench/*_bench.sh; do echo "== $$b"; $$b; done

# xvfb-run, ImageMagick and xdotool, for looking at the game without a display.
screenshot-tools:
	@scripts/bootstrap --screenshots

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
