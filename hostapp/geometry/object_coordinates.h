// The object coordinate system of a DXF entity that lies in a plane of its own: the plane's
// normal (the entity's extrusion direction) is the z axis, and the x axis follows from it alone by
// the arbitrary axis algorithm, so that every program that reads the drawing sets the entity in
// the same place. A normal near the world's z axis (within 1/64 in x and y) takes its x axis
// across the world's y axis, any other across the world's z axis: (0, 0, 1) gives the world's own
// axes, (0, 0, -1) the mirror image whose x runs the other way.
#pragma once

#include "geometry/space_transform.h"

struct Object_Axes {
    Space_Point x, y, z;
};

// Unit axes, right-handed; the normal's length plays no part. A normal that is no direction
// (zero, or not finite) is taken for the world's z axis, as if the entity had none.
Object_Axes object_axes(Space_Point normal);

// From the entity's own coordinates to the world's.
Space_Transform object_to_world(const Object_Axes& axes);

// A point of the world in the entity's own coordinates.
Space_Point world_to_object(const Object_Axes& axes, Space_Point world);
