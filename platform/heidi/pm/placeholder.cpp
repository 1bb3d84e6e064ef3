// replaced by the pm library
