// replaced by the pmutil library
