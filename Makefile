# The two commands of the README: `make run` and `make test`.
.PHONY: run test build install bench playability fuzz deps clean format

JOBS ?= $(shell nproc)
# Where `make install` puts the game; DESTDIR stages the whole tree elsewhere.
PREFIX ?= /usr/local
DESTDIR ?=

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	cd build/game && ./ombrix $(ARGS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

test: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Scripted anglers on every outing of the pack: how often a fish is hooked.
playability: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS) --target playability
	@build/bench/bench/playability

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

format:
	@find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
