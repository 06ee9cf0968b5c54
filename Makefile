# Thin wrappers over the CMake presets; everything is built by CMake.
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test test-asan bench fuzz clean

all: build

setup:
	tools/setup

configure: setup
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

run: build
	tools/run-lessonar build/default/stage

test: build
	ctest --preset default -j $(JOBS)

test-asan: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: setup
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target benchmarks
	tools/run-benchmarks build/default

fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzzers
	tools/run-fuzzers build/fuzz $${FUZZ_SECONDS:-60}

clean:
	rm -rf build
