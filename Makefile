# The whole set-up on a fresh machine: `make run` or `make test`.
PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
            libsdl2-mixer-dev fonts-dejavu-core fonts-noto-core fonts-noto-cjk libfontconfig-dev \
            nlohmann-json3-dev libsqlite3-dev libfmt-dev libcurl4-openssl-dev libcli11-dev \
            googletest libgtest-dev libbenchmark-dev python3
JOBS ?= $(shell nproc)
PRESET ?= default
BUILD := build/$(PRESET)

.PHONY: all deps configure build run test bench asan format content clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install -y $$missing"; exit 1; \
	  fi; \
	fi

configure:
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET) >/dev/null

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tessaline --content content

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure
	./$(BUILD)/tessaline-content check content

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

asan:
	$(MAKE) test PRESET=asan

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

content:
	python3 tools/gen_content.py
	python3 tools/gen_audio.py

clean:
	rm -rf build
