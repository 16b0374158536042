# make run   set up, build and start the game
# make test  set up, build and run every test
# make sanitize  the same under AddressSanitizer and UBSan
# make fuzz  build the libFuzzer targets (clang) and run each a fixed number of times
# make install PREFIX=DIR  build and install the game (default /usr/local)
# make package  build a Debian package into build/release
# make soak  the autopilot plays two simulated hours under ASan, LSan and UBSan (not in CI)
.PHONY: run test sanitize fuzz soak build bench install package clean

ARGS ?=
PREFIX ?= /usr/local

run:
	@tools/setup.sh release
	./build/release/sprintline $(ARGS)

test:
	@tools/setup.sh test
	ctest --preset test

sanitize:
	@tools/setup.sh sanitize
	ctest --preset sanitize

fuzz:
	@tools/setup.sh fuzz
	@tools/fuzz.sh

# Any report ends the soak with a failure; the leak check runs at its exit.
# The same checks as the sanitize tests, a local read after its function has
# returned included (a task, being a coroutine, may keep a reference to one).
soak:
	@tools/setup.sh sanitize
	ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp ./build/sanitize/soak

build:
	@tools/setup.sh release

install:
	@tools/setup.sh release
	cmake --install build/release --prefix "$(PREFIX)"

package:
	@tools/setup.sh release
	cd build/release && cpack

bench:
	@tools/setup.sh release
	@for b in build/release/bench_*; do $$b; done

clean:
	rm -rf build
