#pragma once
// Paints give the colour of each point of a shape: flat colours and
// gradients (linear, radial, around a centre).

#include <functional>
#include <vector>

#include "tools/assetgen/color.h"
#include "tools/assetgen/shapes.h"

namespace ag {

using Paint = std::function<Rgba(Vec)>;

struct Stop {
    float at;  // 0..1
    Rgba colour;
};

Paint solid(Rgba c);
// Along the line from a to b; before a the first stop, past b the last.
Paint linear(Vec a, Vec b, std::vector<Stop> stops);
// Outward from the centre to radius.
Paint radial(Vec centre, float radius, std::vector<Stop> stops);
// Around the centre, starting at this angle (degrees, clockwise), one turn.
Paint conic(Vec centre, float startDegrees, std::vector<Stop> stops);
// The colour of stops at t, mixed in premultiplied form so clear stops do not darken.
Rgba colourAt(const std::vector<Stop>& stops, float t);
// The paint with its alpha multiplied by a function of the point.
Paint faded(Paint p, std::function<float(Vec)> alpha);

}  // namespace ag
