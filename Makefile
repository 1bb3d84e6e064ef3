# The two commands a newcomer runs: `make test` builds everything and runs every test,
# `make demo` plots the example drawing end to end. Both install what they need first.
PRESET ?= default
WERROR ?= OFF
JOBS ?= $(shell nproc)

APP14 = build/$(PRESET)/app14
DEMO = build/$(PRESET)/demo
DEMO_DPI ?= 50

.PHONY: deps configure build test demo clean

deps:
	@scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET) -DORVAN_WERROR=$(WERROR)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The example drawing through the French version-14 plug-in to a PostScript file, and a preview
# of that file rendered by Ghostscript.
demo: build
	@mkdir -p $(DEMO)
	$(APP14)/hdiplot --language fr-FR plot $(APP14)/drv/ORVAN_LW80R62K_fr18_32_14.hdi \
		examples/demo.cfg examples/demo.plot --output $(DEMO)/demo.ps
	gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r$(DEMO_DPI) \
		-sOutputFile=$(DEMO)/demo.png $(DEMO)/demo.ps
	@echo
	@echo "printer stream: $(DEMO)/demo.ps"
	@echo "preview:        $(DEMO)/demo.png"

clean:
	rm -rf build
