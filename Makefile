# make run   set up, build and start the game
# make test  set up, build and run every test
.PHONY: run test build bench clean

ARGS ?=

run:
	@tools/setup.sh release
	./build/release/sprintline $(ARGS)

test:
	@tools/setup.sh test
	ctest --preset test

build:
	@tools/setup.sh release

bench:
	@tools/setup.sh release
	@for b in build/release/bench_*; do $$b; done

clean:
	rm -rf build
