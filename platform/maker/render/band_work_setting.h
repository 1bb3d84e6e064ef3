// The band work setting ORVAN_MAKER_BAND_WORK, through which a benchmark measures the driver
// without the module's own work: "none" makes BandOut check its band and write the band's comment
// but not convert, deflate and write its image. Any other value, or none, leaves the module as it
// is. Read at every call.
#pragma once

bool band_images_wanted();
