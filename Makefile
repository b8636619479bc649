# The two commands of the README: `make run` and `make test`.
PRESET ?= dev
JOBS ?= $(shell nproc)

.PHONY: run test build configure bootstrap bench asan format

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

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
