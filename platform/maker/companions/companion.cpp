// A companion of the render module (its colour, tone or screening module). The stand-in's
// render module does its work alone; it only makes sure that the companions the driver names are
// installed beside it, so a companion is an empty module with its Windows file name.
