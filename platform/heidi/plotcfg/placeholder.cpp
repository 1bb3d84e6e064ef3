// replaced by the plotcfg library
