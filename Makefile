# The two commands a newcomer runs: `make test` builds everything and runs every test,
# `make demo` plots the example drawing end to end. Both install what they need first.
PRESET ?= default
WERROR ?= OFF
JOBS ?= $(shell nproc)

APP14 = build/$(PRESET)/app14
DEMO = build/$(PRESET)/demo
DEMO_DPI ?= 50

.PHONY: deps configure build test demo pictures package clean

deps:
	@scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET) -DORVAN_WERROR=$(WERROR)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# A Debian package of the installed tree (cmake/Install.cmake), in build/$(PRESET)/.
package: build
	cd build/$(PRESET) && cpack -G DEB

# Pictures of the custom properties dialog, French and Korean, after the events of
# examples/custom_properties.events, and of its paper configuration after those of
# examples/paper_configuration_*.events, on copies of the example configurations; the settings
# file goes to the build folder, not to the user's temporary directory; and the preview of the
# DXF floor plan plotted at 1:50.
PICTURES = build/$(PRESET)/pictures
pictures: build
	@mkdir -p $(PICTURES)
	cp examples/custom_properties.cfg $(PICTURES)/fr.cfg
	cp examples/ko_a4_roll_300_grey.cfg $(PICTURES)/ko.cfg
	TMP=$(PICTURES) $(APP14)/hdiplot --language fr-FR configure \
		$(APP14)/drv/ORVAN_LW80R62K_fr18_32_14.hdi $(PICTURES)/fr.cfg \
		--events examples/custom_properties.events --picture examples/custom_properties_fr.png
	TMP=$(PICTURES) build/$(PRESET)/app15/hdiplot --language ko-KR configure \
		build/$(PRESET)/app15/drv/ORVAN_LW80R62K_ko19_32_15.hdi $(PICTURES)/ko.cfg \
		--events examples/custom_properties.events --picture examples/custom_properties_ko.png
	TMP=$(PICTURES) $(APP14)/hdiplot --language fr-FR configure \
		$(APP14)/drv/ORVAN_LW80R62K_fr18_32_14.hdi $(PICTURES)/fr.cfg \
		--events examples/paper_configuration_fr.events
	TMP=$(PICTURES) build/$(PRESET)/app15/hdiplot --language ko-KR configure \
		build/$(PRESET)/app15/drv/ORVAN_LW80R62K_ko19_32_15.hdi $(PICTURES)/ko.cfg \
		--events examples/paper_configuration_ko.events
	$(APP14)/hdiplot --language fr-FR plot $(APP14)/drv/ORVAN_LW80R62K_fr18_32_14.hdi \
		examples/demo.cfg examples/floor_plan.dxf --scale 1:50 --center \
		--output $(PICTURES)/floor_plan.ps --preview examples/floor_plan_preview.png
	$(APP14)/hdiplot --language fr-FR plot $(APP14)/drv/ORVAN_LW80R62K_fr18_32_14.hdi \
		examples/demo.cfg examples/floor_plan.dxf --layout Plan \
		--output $(PICTURES)/floor_plan_layout.ps --preview examples/floor_plan_layout_preview.png

# The example drawings through the French version-14 plug-in to PostScript files, each with a
# preview of the page the render module received: the plot script, the DXF floor plan's model
# space at 1:50, and its layout (title block, viewport at 1:50).
demo: build
	@mkdir -p $(DEMO)
	$(APP14)/hdiplot --language fr-FR plot $(APP14)/drv/ORVAN_LW80R62K_fr18_32_14.hdi \
		examples/demo.cfg examples/demo.plot --output $(DEMO)/demo.ps \
		--preview $(DEMO)/demo.png --preview-dpi $(DEMO_DPI)
	$(APP14)/hdiplot --language fr-FR plot $(APP14)/drv/ORVAN_LW80R62K_fr18_32_14.hdi \
		examples/demo.cfg examples/floor_plan.dxf --scale 1:50 --center \
		--output $(DEMO)/floor_plan.ps --preview $(DEMO)/floor_plan.png --preview-dpi $(DEMO_DPI)
	$(APP14)/hdiplot --language fr-FR plot $(APP14)/drv/ORVAN_LW80R62K_fr18_32_14.hdi \
		examples/demo.cfg examples/floor_plan.dxf --layout Plan \
		--output $(DEMO)/floor_plan_layout.ps --preview $(DEMO)/floor_plan_layout.png \
		--preview-dpi $(DEMO_DPI)
	@echo
	@echo "printer stream: $(DEMO)/demo.ps"
	@echo "preview:        $(DEMO)/demo.png"
	@echo "DXF drawing:    $(DEMO)/floor_plan.ps"
	@echo "preview:        $(DEMO)/floor_plan.png"
	@echo "DXF layout:     $(DEMO)/floor_plan_layout.ps"
	@echo "preview:        $(DEMO)/floor_plan_layout.png"

clean:
	rm -rf build
