# make run   set up, build and start the game
# make test  set up, build and run every test
# make sanitize  the same under AddressSanitizer and UBSan
.PHONY: run test sanitize build bench clean

ARGS ?=

run:
	@tools/setup.sh release
	./build/release/sprintline $(ARGS)

test:
	@tools/setup.sh test
	ctest --preset test

sanitize:
	@tools/setup.sh sanitize
	ctest --preset sanitize

build:
	@tools/setup.sh release

bench:
	@tools/setup.sh release
	@for b in build/release/bench_*; do $$b; done

clean:
	rm -rf build
