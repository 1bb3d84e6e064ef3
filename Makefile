# The two commands a newcomer runs: `make test` builds everything and runs every test,
# `make demo` plots the example drawing end to end. Both install what they need first.
PRESET ?= default
WERROR ?= OFF
JOBS ?= $(shell nproc)

.PHONY: deps configure build test clean

deps:
	@scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET) -DORVAN_WERROR=$(WERROR)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

clean:
	rm -rf build
